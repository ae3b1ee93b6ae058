// The floor of a print: a static program that reads the file it is given and ends.
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const int fd = ::open(argv[1], O_RDONLY);
    if (fd < 0) return 1;
    char block[4096];
    while (::read(fd, block, sizeof block) > 0) {
    }
    return 0;
}

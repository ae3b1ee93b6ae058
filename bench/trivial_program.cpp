// Starts and ends: what any dynamically linked program's start costs.
int main() {
    return 0;
}

// recsheet: prints the record sheet of the design handed over in PRINT.FIL.
#include "recsheet/recsheet_main.hpp"

int main(int argc, char** argv) {
    // No PDF library here: a PDF is the PDF printer's, which this program hands it to.
    return recsheet::recsheet_main(argc, argv, nullptr);
}

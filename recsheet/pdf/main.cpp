// recsheet-pdf: recsheet for a PDF destination, the one program that loads the PDF
// libraries; recsheet hands over to it, so that printing text loads none of them.
#include "recsheet/pdf/pdf_sheets.hpp"
#include "recsheet/recsheet_main.hpp"

int main(int argc, char** argv) {
    return recsheet::recsheet_main(argc, argv, recsheet::write_pdf_file);
}

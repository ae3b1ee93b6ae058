#include "foundry/flow/print_to_pdf.hpp"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "foundry/flow/design_batch.hpp"
#include "foundry/flow/print_designs.hpp"
#include "foundry/main_screen/export_record_sheet.hpp"
#include "platform/fatal_error.hpp"
#include "platform/files/child_program.hpp"
#include "platform/files/kept_file.hpp"
#include "platform/files/printer_device.hpp"
#include "platform/files/whole_file.hpp"

namespace foundry {

namespace {

// A folder of this run's own, where the printer puts each sheet for the PDF to take; removed
// with all it holds when the run ends.
class PrivateFolder {
  public:
    PrivateFolder() {
        const char* tmpdir = std::getenv("TMPDIR");
        const std::filesystem::path base =
            tmpdir != nullptr && std::filesystem::path(tmpdir).is_absolute() ? tmpdir : "/tmp";
        std::string name = (base / "foundry-sheets.XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            throw platform::FatalError("cannot make a folder in " + base.string() + ": " +
                                       std::strerror(errno));
        path_ = name;
    }
    ~PrivateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Sets an environment variable of the printer's while it lives.
class PrinterSetting {
  public:
    PrinterSetting(const char* variable, const std::string& value) : variable_(variable) {
        if (const char* old = std::getenv(variable)) old_ = old;
        ::setenv(variable, value.c_str(), 1);
    }
    ~PrinterSetting() {
        if (old_)
            ::setenv(variable_, old_->c_str(), 1);
        else
            ::unsetenv(variable_);
    }
    PrinterSetting(const PrinterSetting&) = delete;
    PrinterSetting& operator=(const PrinterSetting&) = delete;

  private:
    const char* variable_;
    std::optional<std::string> old_;
};

// The printer sets the pages as a PDF, so that the PDF library is loaded only by the
// printer: this program's screens stay as small and quick to start as they are.
files::ChildResult write_pdf(const std::filesystem::path& folder, const std::string& pages,
                             const std::string& pdf, const std::string& title) {
    const std::filesystem::path sheets = folder / "sheets.prn";
    files::write_whole_file(sheets, pages, sheets.string());
    // Always a file to the printer, never a command, whatever the name begins with.
    const PrinterSetting printer(files::printer_variable, pdf.starts_with('|') ? "./" + pdf : pdf);
    const PrinterSetting titled(files::title_variable, title);
    return files::run_child("recsheet", {"--", sheets.string()});
}

}  // namespace

int print_designs_to_pdf(const std::vector<std::string>& files, const std::string& pdf) {
    const PrivateFolder folder;
    const std::filesystem::path sheet = folder.path() / "sheet.prn";
    std::string pages;
    std::string title;
    std::size_t next = 0;
    BatchOutcome batch;
    {
        const PrinterSetting printer(files::printer_variable, sheet.string());
        batch = print_each_design(files, [&](bool printed) {
            const std::string& file = files[next++];
            // Whatever a failed printer left is no page.
            std::optional<std::string> text;
            if (printed) text = files::read_kept_file(sheet);
            std::error_code ignored;
            std::filesystem::remove(sheet, ignored);
            if (!printed) return;
            if (!text) throw platform::FatalError("the record sheet was not printed");
            pages += *text;
            title += (title.empty() ? "" : ", ") + std::filesystem::path(file).filename().string();
        });
    }
    if (!pages.empty()) {
        try {
            const files::ChildResult written = write_pdf(folder.path(), pages, pdf, title);
            if (written.signal != 0 || written.exit_status != 0) {
                report(pdf, printer_words(written.report));
                report(pdf, "the PDF was not written");
                batch.not_printed += batch.printed;
                batch.printed = 0;
            }
        } catch (const std::exception& error) {
            report(pdf, error.what());
            batch.not_printed += batch.printed;
            batch.printed = 0;
        }
    }
    summarise(batch, pdf);
    return batch.not_printed == 0 ? 0 : 1;
}

}  // namespace foundry

#include "foundry/flow/print_to_pdf.hpp"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "foundry/flow/print_designs.hpp"
#include "platform/fatal_error.hpp"
#include "platform/kept_file.hpp"
#include "platform/pdf_sheets.hpp"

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

// Points the printer's destination elsewhere while it lives.
class PrinterSetting {
  public:
    explicit PrinterSetting(const std::string& destination) {
        if (const char* old = std::getenv(variable)) old_ = old;
        ::setenv(variable, destination.c_str(), 1);
    }
    ~PrinterSetting() {
        if (old_)
            ::setenv(variable, old_->c_str(), 1);
        else
            ::unsetenv(variable);
    }
    PrinterSetting(const PrinterSetting&) = delete;
    PrinterSetting& operator=(const PrinterSetting&) = delete;

  private:
    static constexpr const char* variable = "RECSHEET_PRINTER";
    std::optional<std::string> old_;
};

}  // namespace

int print_designs_to_pdf(const std::vector<std::string>& files, const std::string& pdf) {
    const PrivateFolder folder;
    const std::filesystem::path sheet = folder.path() / "sheet.prn";
    std::string pages;
    std::string title;
    std::size_t next = 0;
    int status = 0;
    {
        const PrinterSetting printer(sheet.string());
        status = print_designs(files, [&](bool printed) {
            const std::string& file = files[next++];
            // Whatever a failed printer left is no page.
            std::optional<std::string> text;
            if (printed) text = platform::read_kept_file(sheet);
            std::error_code ignored;
            std::filesystem::remove(sheet, ignored);
            if (!printed) return;
            if (!text) throw platform::FatalError("the record sheet was not printed");
            pages += *text;
            title += (title.empty() ? "" : ", ") + std::filesystem::path(file).filename().string();
        });
    }
    if (pages.empty()) return status;
    try {
        if (const std::optional<std::string> reason = platform::write_pdf_file(pdf, pages, title)) {
            std::fprintf(stderr, "foundry: %s: %s\n", pdf.c_str(), reason->c_str());
            return 1;
        }
    } catch (const platform::FatalError& error) {
        std::fprintf(stderr, "foundry: %s: %s\n", pdf.c_str(), error.what());
        return 1;
    }
    return status;
}

}  // namespace foundry

#include "foundry/main_screen/export_record_sheet.hpp"

#include <string>
#include <vector>

namespace foundry {

namespace {

// The end of a printer's report, as much as the message form shows on one screen: its
// last lines, each cut to what two of the form's lines hold. A line cut keeps its end,
// where a command's exit status stands.
std::string shown_on_screen(const std::string& words) {
    constexpr std::size_t most_lines = 8;
    constexpr std::size_t line_bytes = 144;
    constexpr std::string_view cut = "...";
    constexpr std::size_t kept_end = 48;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < words.size()) {
        std::size_t end = words.find('\n', start);
        if (end == std::string::npos) end = words.size();
        std::string line = words.substr(start, end - start);
        if (line.size() > line_bytes) {
            // Cut between characters, never within one's UTF-8.
            const auto within = [&line](std::size_t at) {
                return (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80;
            };
            std::size_t head = line_bytes - cut.size() - kept_end;
            std::size_t tail = line.size() - kept_end;
            while (head > 0 && within(head)) --head;
            while (tail < line.size() && within(tail)) ++tail;
            line = line.substr(0, head) + std::string(cut) + line.substr(tail);
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    std::string shown;
    const std::size_t first = lines.size() > most_lines ? lines.size() - most_lines : 0;
    for (std::size_t i = first; i < lines.size(); ++i) shown += '\n' + lines[i];
    return shown;
}

}  // namespace

SheetOutcome export_record_sheet(forms::Ui& ui, const DesignState& design,
                                 const SheetPrinter& printer) {
    const bool terminal = printer_takes_terminal(printer);
    const PrintShown shown{[&ui](const std::function<void()>& wait) {
                               ui.show_notice_while(
                                   "Waiting for another print in this folder to end", wait);
                           },
                           [&ui, terminal](const std::function<void()>& run) {
                               if (terminal)
                                   ui.hand_over_terminal_while(run);
                               else
                                   ui.show_notice_while("Printing the record sheet", run);
                           }};
    const SheetOutcome outcome = print_sheet(design, printer, shown, terminal);
    if (!outcome.printed)
        ui.show_message("The record sheet was not printed." + shown_on_screen(outcome.report));
    else if (!outcome.report.empty())
        ui.show_message("The record sheet was printed." + shown_on_screen(outcome.report));
    return outcome;
}

}  // namespace foundry

// Sheets as PDF from the real programs: recsheet for a printer path ending in .pdf, and
// foundry --print --pdf for a force, read back with the poppler tools. Each page must hold
// the lines the printer file of the same design holds, on the system's paper, in the
// embedded monospace font.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/process_run.hpp"
#include "support/test_support.hpp"
#include "support/tmux_session.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using Lines = std::vector<std::string>;

// The blank border of a page in PDF points: 15 mm over 25.4 mm to the inch, times 72 points to the
// inch, is about 42.52. Row 0 and column 0 of page_lines start here, and the fit test holds the
// word boxes to it.
constexpr double margin = 15.0 / 25.4 * 72.0;

std::string program(const std::string& name) {
    return (test_support::binary_dir() / name).string();
}

// Runs `argv` with the variables `env` ("NAME=value") set, through env(1).
test_support::ProcessResult run_with(const std::vector<std::string>& env,
                                     const std::vector<std::string>& argv) {
    // env(1) takes its options first, then NAME=value settings, then the program, so `env` may
    // also begin with options such as -u PAPERSIZE.
    std::vector<std::string> line = {"/usr/bin/env"};
    line.insert(line.end(), env.begin(), env.end());
    line.insert(line.end(), argv.begin(), argv.end());
    return test_support::run_process(line);
}

std::string tool(const std::vector<std::string>& argv) {
    std::vector<std::string> line = {"/usr/bin/" + argv.front()};
    line.insert(line.end(), argv.begin() + 1, argv.end());
    const auto result = test_support::run_process(line);
    // A failed tool marks the test as failed but does not stop it; the caller goes on with
    // whatever output there was.
    EXPECT_EQ(result.status, 0) << argv.front() << ": " << result.err;
    return result.out;
}

// A field of pdfinfo's report ("Pages", "Page size", "Title").
std::string info(const std::string& pdf, const std::string& field) {
    // The newline put in front lets the first line of the report match too. Searching for newline,
    // field and colon keeps a field's name from matching inside a title.
    const std::string report = "\n" + tool({"pdfinfo", pdf});
    const std::size_t at = report.find("\n" + field + ":");
    if (at == std::string::npos) return "";
    // The 2 steps over the newline and the colon; the blanks that align the values are skipped
    // next. An empty value stops at its own line end and gives "".
    const std::size_t start = report.find_first_not_of(' ', at + field.size() + 2);
    return report.substr(start, report.find('\n', start) - start);
}

std::string trimmed(std::string line) {
    // For a line of blanks only, the search gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// The pages of a printer file: lines without their line ends or the blanks at their ends,
// a page ending at each form feed.
std::vector<Lines> printer_file_pages(const std::string& text) {
    // There is a page from the start, so that pages.back() is valid for the first line.
    std::vector<Lines> pages(1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        // A last line without a line end runs to the end of the text; start then lands past the
        // end and the loop stops.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 2;
        // A form feed ends a page only when it is alone on its line; within a longer line it stays
        // as text.
        if (line == "\f") {
            pages.emplace_back();
            continue;
        }
        pages.back().push_back(trimmed(line));
    }
    // The form feed that closes the last page has opened another one with nothing in it, which is
    // no page. Empty text gives no pages at all.
    if (pages.back().empty()) pages.pop_back();
    return pages;
}

std::string attribute(const std::string& tag, const std::string& name) {
    // The 3 counts the blank, the equals sign and the opening quote around the name. The blank
    // keeps the name from matching the tail of a longer one. The tag must hold the attribute.
    const std::size_t at = tag.find(" " + name + "=\"") + name.size() + 3;
    return tag.substr(at, tag.find('"', at) - at);
}

std::string unescaped(std::string text) {
    // The ampersand comes last: "&amp;lt;" must end as "&lt;", and undoing &amp; first would turn
    // it into "<". The search goes on after the replaced character, so "&amp;amp;" becomes "&amp;"
    // and no less.
    const std::pair<std::string, std::string> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + plain.size()))
            text.replace(at, entity.size(), plain);
    return text;
}

struct Word {
    double x, y, width;
    std::string text;
};

// The words of one page, and of its name line below the bottom margin.
struct PageWords {
    std::vector<Word> sheet;
    std::string name_line;
};

PageWords page_words(const std::string& pdf, int page) {
    const std::string p = std::to_string(page);
    const std::string boxes = tool({"pdftotext", "-bbox", "-f", p, "-l", p, pdf, "-"});
    const std::size_t page_tag = boxes.find("<page ");
    const double height = std::stod(
        attribute(boxes.substr(page_tag, boxes.find('>', page_tag) - page_tag), "height"));
    PageWords words;
    for (std::size_t at = boxes.find("<word "); at != std::string::npos;
         at = boxes.find("<word ", at + 1)) {
        const std::size_t close = boxes.find('>', at);
        const std::string tag = boxes.substr(at, close - at);
        const std::string text =
            unescaped(boxes.substr(close + 1, boxes.find("</word>", close) - close - 1));
        const Word word{std::stod(attribute(tag, "xMin")), std::stod(attribute(tag, "yMin")),
                        std::stod(attribute(tag, "xMax")) - std::stod(attribute(tag, "xMin")),
                        text};
        if (word.y < height - margin) {
            words.sheet.push_back(word);
            continue;
        }
        // Below the sheet, inside the paper.
        EXPECT_LT(std::stod(attribute(tag, "yMax")), height) << tag;
        words.name_line += (words.name_line.empty() ? "" : " ") + text;
    }
    return words;
}

// The line that names the page's design.
std::string page_name(const std::string& pdf, int page) {
    return page_words(pdf, page).name_line;
}

// The text of one page as lines, each word at the column and line its position gives in
// the monospace grid that starts at the margins. pdftotext -layout guesses columns from
// word gaps and does not give the blanks of any monospace page back exactly; the word
// boxes do.
Lines page_lines(const std::string& pdf, int page) {
    const std::vector<Word> words = page_words(pdf, page).sheet;
    if (words.empty()) return {};
    double line_height = 1e9;
    for (const Word& a : words)
        for (const Word& b : words)
            if (b.y - a.y > 0.5) line_height = std::min(line_height, b.y - a.y);
    const double column_width =
        words.front().width / static_cast<double>(words.front().text.size());
    EXPECT_NEAR(words.front().y, margin, 1.0) << "the top margin";
    Lines lines;
    for (const Word& word : words) {
        const auto line = static_cast<std::size_t>(std::lround((word.y - margin) / line_height));
        const auto column = static_cast<std::size_t>(std::lround((word.x - margin) / column_width));
        if (lines.size() <= line) lines.resize(line + 1);
        std::string& text = lines[line];
        if (text.size() < column) text.resize(column, ' ');
        text.replace(column, word.text.size(), word.text);
    }
    return lines;
}

// The order of the names is not fixed, so callers only count them. The iterator leaves out "." and
// "..", so a name with a leading dot is a real file.
std::vector<std::string> names_here() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    return names;
}

struct PdfSheets : ::testing::Test {
    PdfSheets() {
        dir.copy_data_files();
        dir.write("one.fdy", one);
        dir.write("two.fdy", two);
    }
    // The printer file foundry --print makes of `file`.
    std::string printer_file(const std::string& file) {
        const auto run =
            run_with({"RECSHEET_PRINTER=" + file + ".prn"}, {program("foundry"), "--print", file});
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string sheet = read_file(file + ".prn");
        fs::remove(file + ".prn");
        return sheet;
    }
    // Each page holds the sheet of its file, line for line, and names it below.
    void expect_pages_hold(const std::string& pdf, const std::vector<std::string>& files) {
        ASSERT_EQ(info(pdf, "Pages"), std::to_string(files.size()));
        for (std::size_t page = 0; page < files.size(); ++page) {
            SCOPED_TRACE(files[page]);
            const std::vector<Lines> sheet = printer_file_pages(printer_file(files[page]));
            ASSERT_EQ(sheet.size(), 1u);
            const int number = static_cast<int>(page) + 1;
            EXPECT_EQ(page_lines(pdf, number), sheet.front());
            const std::string name = fs::path(files[page]).filename().string();
            EXPECT_EQ(page_name(pdf, number), files.size() == 1
                                                  ? name
                                                  : name + ", page " + std::to_string(number) +
                                                        " of " + std::to_string(files.size()));
        }
    }

    test_support::TempDir dir;
    // The two designs differ in weight, technology and equipment, so a page of one cannot pass for
    // the other; the tests of page order and of replacement rest on that.
    const std::string one =
        "FOUNDRY DESIGN 1\nweight 50\n"
        "technology base=CLAN engine=XL sinks=DOUBLE structure=ENDO-STEEL\nwalk 4\n"
        "heat-sinks 2\nadd ER SMALL LASER\njump-jets 1\nlam-conversion\n";
    const std::string two =
        "FOUNDRY DESIGN 1\nweight 100\n"
        "technology base=SPHERE engine=STANDARD sinks=SINGLE structure=STANDARD\nwalk 3\n";
};

TEST_F(PdfSheets, APdfPrinterGetsTheSheetAsOnePageOnTheSystemsPaper) {
    struct Case {
        std::vector<std::string> env;
        std::string destination, size;
    };
    // Letter is 8.5 by 11 inches, times 72; A4 is 210 by 297 mm, so 210 / 25.4 * 72 = 595.276. The
    // endings differ in case to show that .PDF and .Pdf count as PDF too.
    const Case cases[] = {
        {{"PAPERSIZE=letter"}, "letter.pdf", "612 x 792 pts (letter)"},
        {{"PAPERSIZE=a4"}, "a4.PDF", "595.276 x 841.89 pts (A4)"},
        // Nothing set anywhere: A4.
        {{"-u", "PAPERSIZE", "PAPERCONF=/nonexistent"}, "unset.Pdf", "595.276 x 841.89 pts (A4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        std::vector<std::string> env = c.env;
        // Added last, because in the unset case env's -u option has to stand before any setting.
        env.push_back("RECSHEET_PRINTER=" + c.destination);
        const auto run = run_with(env, {program("foundry"), "--print", "one.fdy"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(info(c.destination, "Page size"), c.size);
        EXPECT_EQ(info(c.destination, "Title"), "one.fdy");
        expect_pages_hold(c.destination, {"one.fdy"});
    }
    // The font is in the file, and the page is drawn, not blank.
    const std::string fonts = tool({"pdffonts", "a4.PDF"});
    EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
    const std::string font_line = fonts.substr(fonts.find("DejaVuSansMono"));
    // The three columns of pdffonts say that the font is embedded, is a subset and has a map back
    // to Unicode.
    EXPECT_NE(font_line.find(" yes yes yes"), std::string::npos) << "embedded: " << fonts;
    // At 20 dots per inch an A4 page is only about 165 by 234 pixels, enough to tell drawn from
    // blank.
    const std::string image = tool({"pdftoppm", "-gray", "-r", "20", "a4.PDF"});
    // The header of a PGM image ends with its highest grey value, 255, and a newline; one byte per
    // pixel follows.
    const std::size_t header_end = image.find("255\n") + 4;
    // The cast matters where char is signed: white, 255, would read as -1 and count as dark.
    const std::size_t dark = static_cast<std::size_t>(
        std::count_if(image.begin() + static_cast<std::ptrdiff_t>(header_end), image.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 128; }));
    EXPECT_GT(dark, 100u);
}

TEST_F(PdfSheets, PrintOnTheScreenTitlesThePdfWithTheDesignFile) {
    // The design on the command line leads to the main screen without the dialogs. The sleep keeps
    // the pane open, so its screen can still be read should foundry end early.
    const test_support::TmuxSession tmux(
        dir.path(), "RECSHEET_PRINTER=screen.pdf '" + program("foundry") + "' one.fdy; sleep 60");
    ASSERT_TRUE(tmux.wait_for("CONSTRUCTION COST")) << tmux.screen();
    tmux.keys({"F10", "Right", "Enter"});  // Print
    // foundry prints in the pane's own process, so the file must be waited for before pdfinfo
    // opens it.
    ASSERT_TRUE(test_support::wait_for_printed_sheet("screen.pdf"));
    EXPECT_EQ(info("screen.pdf", "Title"), "one.fdy");
    expect_pages_hold("screen.pdf", {"one.fdy"});
}

TEST_F(PdfSheets, ASecondPrintReplacesThePdfAndKeepsItsPermissions) {
    ASSERT_EQ(
        run_with({"RECSHEET_PRINTER=sheet.pdf"}, {program("foundry"), "--print", "one.fdy"}).status,
        0);
    // 0640 is neither the 0644 a new file gets under the common umask 022 nor the 0600 of mkstemp,
    // so a replacement that did not carry the old permissions over would show.
    fs::permissions("sheet.pdf", fs::perms(0640));
    ASSERT_EQ(
        run_with({"RECSHEET_PRINTER=sheet.pdf"}, {program("foundry"), "--print", "two.fdy"}).status,
        0);
    EXPECT_EQ(fs::status("sheet.pdf").permissions(), fs::perms(0640));
    expect_pages_hold("sheet.pdf", {"two.fdy"});
    // No temporary of the write is left beside it.
    const std::vector<std::string> names = names_here();
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.starts_with("."); }),
              0)
        << testing::PrintToString(names);
}

TEST_F(PdfSheets, AForceIsOnePagePerGoodDesignInTheOrderGiven) {
    const auto run =
        run_with({"PAPERSIZE=a4"}, {program("foundry"), "--print", "--pdf", "force.pdf", "two.fdy",
                                    "missing.fdy", "one.fdy", "two.fdy"});
    // One design that cannot be read makes the status 1, though the other three sheets were
    // printed.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "foundry: missing.fdy: No such file or directory\n"
              "foundry: 3 sheets printed to force.pdf\n"
              "foundry: 1 design not printed\n");
    expect_pages_hold("force.pdf", {"two.fdy", "one.fdy", "two.fdy"});
    // The title joins the names of the printed designs in page order, repeats included and the
    // missing one left out.
    EXPECT_EQ(info("force.pdf", "Title"), "two.fdy, one.fdy, two.fdy");
    // Nothing went to the printer the environment names.
    EXPECT_FALSE(fs::exists("LPT1.PRN"));
    // The option's other spelling, with an equals sign. The file still holds three pages from the
    // run before, so a count of one also shows that it was replaced.
    const auto good = run_with({}, {program("foundry"), "--print", "--pdf=force.pdf", "one.fdy"});
    EXPECT_EQ(good.status, 0) << good.err;
    expect_pages_hold("force.pdf", {"one.fdy"});
    // A name that begins as a printer command would is still a file.
    const auto odd =
        run_with({}, {program("foundry"), "--print", "--pdf", "|force.pdf", "two.fdy"});
    EXPECT_EQ(odd.status, 0) << odd.err;
    expect_pages_hold("|force.pdf", {"two.fdy"});
}

TEST_F(PdfSheets, EveryPageOfAPrinterFileFitsInsideTheMargins) {
    // A line far wider and a page far longer than a sheet's: one size for all pages.
    std::string sheets = "SHORT\r\n" + std::string(150, 'W') + "X\r\n\f\r\n";
    for (int line = 1; line <= 90; ++line) sheets += "LINE " + std::to_string(line) + "\r\n";
    sheets += "\f\r\nLAST\r\n\f\r\n";
    dir.write("sheets.prn", sheets);
    const auto run =
        run_with({"RECSHEET_PRINTER=all.pdf", "PAPERSIZE=a4"}, {program("recsheet"), "sheets.prn"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file("sheets.prn"), sheets) << "the printer file is left as it was";
    EXPECT_EQ(info("all.pdf", "Title"), "Record sheet");
    ASSERT_EQ(info("all.pdf", "Pages"), "3");
    // Below each page, which page of the file it is.
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(page_name("all.pdf", page), "page " + std::to_string(page) + " of 3");
    const std::string boxes = tool({"pdftotext", "-bbox", "all.pdf", "-"});
    const double width = 595.28, height = 841.89;
    int words = 0;
    double widest = 0;
    for (std::size_t at = boxes.find("<word "); at != std::string::npos;
         at = boxes.find("<word ", at + 1)) {
        const std::string tag = boxes.substr(at, boxes.find('>', at) - at);
        if (std::stod(attribute(tag, "yMin")) > height - margin) continue;  // the name line
        ++words;
        widest = std::max(widest, std::stod(attribute(tag, "xMax")));
        EXPECT_GE(std::stod(attribute(tag, "xMin")), margin - 0.5) << tag;
        EXPECT_LE(std::stod(attribute(tag, "xMax")), width - margin + 0.5) << tag;
        EXPECT_GE(std::stod(attribute(tag, "yMin")), margin - 0.5) << tag;
        EXPECT_LE(std::stod(attribute(tag, "yMax")), height - margin + 0.5) << tag;
    }
    EXPECT_EQ(words, 2 + 180 + 1);
    // The wide line fills the width: the size is not smaller than it needs to be.
    EXPECT_GT(widest, width - margin - 1);
}

// Text beyond ASCII as it was written: UTF-8 as it stands, four-byte characters included,
// and a byte that is no UTF-8 as the Latin-1 character an old printer would print.
TEST_F(PdfSheets, TextBeyondAsciiIsShownAsWritten) {
    const std::string e_acute = "\xC3\x89";
    const std::string clef = "\xF0\x9D\x84\x9E";  // four bytes: U+1D11E
    dir.write("text.prn",
              "SHEET\r\nCAF" + e_acute + "\r\nLATIN CAF\xC9\r\nCLEF " + clef + "\r\n\f\r\n");
    const auto sheet = run_with({"RECSHEET_PRINTER=text.pdf"}, {program("recsheet"), "text.prn"});
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_EQ(page_lines("text.pdf", 1),
              (Lines{"SHEET", "CAF" + e_acute, "LATIN CAF" + e_acute, "CLEF " + clef}));

    const std::vector<std::string> names = {"CAF" + e_acute + ".fdy", clef + ".fdy", "CAF\xC9.fdy"};
    for (const std::string& name : names) dir.write(name, one);
    std::vector<std::string> argv = {program("foundry"), "--print", "--pdf", "names.pdf"};
    argv.insert(argv.end(), names.begin(), names.end());
    const auto force = run_with({}, argv);
    ASSERT_EQ(force.status, 0) << force.err;
    EXPECT_EQ(info("names.pdf", "Title"),
              "CAF" + e_acute + ".fdy, " + clef + ".fdy, CAF" + e_acute + ".fdy");
}

TEST_F(PdfSheets, WithNoDesignPrintedNoPdfIsWritten) {
    // Stands for the PDF of an earlier run: when no design can be printed, it must be neither
    // emptied nor replaced.
    dir.write("force.pdf", "kept");
    const auto run =
        run_with({}, {program("foundry"), "--print", "--pdf", "force.pdf", "missing.fdy"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "foundry: missing.fdy: No such file or directory\n"
              "foundry: 0 sheets printed to force.pdf\n"
              "foundry: 1 design not printed\n");
    EXPECT_EQ(read_file("force.pdf"), "kept");
}

TEST_F(PdfSheets, AnUnwritableDestinationIsReportedAndNothingIsLeft) {
    // A folder that is not there stops root as well as anyone.
    const auto printed =
        run_with({"RECSHEET_PRINTER=gone/sheet.pdf"}, {program("foundry"), "--print", "one.fdy"});
    EXPECT_EQ(printed.status, 1);
    // Only this part of the message is looked for, so other text around it does not matter.
    EXPECT_NE(printed.err.find(
                  "foundry: one.fdy: Device fault: gone/sheet.pdf (No such file or directory)"),
              std::string::npos)
        << printed.err;

    // Without the font no PDF is made: another font would not be the monospace one measured.
    dir.write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" +
                                (dir.path() / "cache").string() + "</cachedir></fontconfig>\n");
    // This fontconfig file names a cache but no font folder, so no font is found whatever the
    // system has installed.
    const auto no_font = run_with(
        {"RECSHEET_PRINTER=sheet.pdf", "FONTCONFIG_FILE=" + (dir.path() / "fonts.conf").string()},
        {program("foundry"), "--print", "one.fdy"});
    EXPECT_EQ(no_font.status, 1);
    EXPECT_NE(
        no_font.err.find("foundry: one.fdy: Device fault: sheet.pdf (font DejaVu Sans Mono is not "
                         "installed)"),
        std::string::npos)
        << no_font.err;

    const auto force =
        run_with({}, {program("foundry"), "--print", "--pdf", "gone/force.pdf", "one.fdy"});
    EXPECT_EQ(force.status, 1);
    // The design itself is good, but a sheet counts as printed only once the PDF is written, so it
    // is reported as not printed.
    EXPECT_EQ(force.err,
              "foundry: gone/force.pdf: Device fault: gone/force.pdf (No such file or directory)\n"
              "foundry: gone/force.pdf: the PDF was not written\n"
              "foundry: 0 sheets printed to gone/force.pdf\n"
              "foundry: 1 design not printed\n");
    // Of the three destinations only sheet.pdf, from the run without the font, lies in this
    // folder; the other two point into the folder that is not there.
    const std::vector<std::string> names = names_here();
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.ends_with(".pdf"); }),
              0);
}

}  // namespace

namespace {

// Far more pages than any force: refused as a printer failure before a byte is written,
// quickly and in little memory, the old PDF as it was.
TEST_F(PdfSheets, AFormFeedStormIsTooManyPagesAndWritesNothing) {
    dir.write("storm.prn", std::string(std::size_t{1} << 20, '\f'));
    dir.write("old.pdf", "kept");
    const auto before = test_support::folder_contents(".");
    const auto started = std::chrono::steady_clock::now();
    const auto run = run_with({"RECSHEET_PRINTER=old.pdf"}, {program("recsheet"), "storm.prn"});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err,
              "recsheet: Device fault: old.pdf (too many pages (more than 10000 pages))\n");
    EXPECT_EQ(test_support::folder_contents("."), before);
}

// A force is one run of the record-sheet printer, its designs handed over on a pipe: no
// folder of sheets is made anywhere, so none can be left by a kill.
TEST_F(PdfSheets, AForceIsOneRecsheetRunAndMakesNoFolder) {
    fs::create_directories("bin");
    fs::create_directories("tmp");
    fs::copy_file(program("foundry"), "bin/foundry");
    dir.write("bin/recsheet", "#!/bin/sh\necho run >> '" + (dir.path() / "runs").string() +
                                  "'\nexec '" + program("recsheet") + "' \"$@\"\n");
    fs::permissions("bin/recsheet", fs::perms(0755));
    const auto run = run_with({"TMPDIR=" + (dir.path() / "tmp").string()},
                              {(dir.path() / "bin/foundry").string(), "--print", "--pdf",
                               "force.pdf", "one.fdy", "two.fdy", "one.fdy"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file("runs"), "run\n");
    EXPECT_EQ(info("force.pdf", "Pages"), "3");
    EXPECT_TRUE(fs::is_empty("tmp"));
    std::vector<std::string> names = names_here();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"CLAN.DAT", "CREDIT.CLP", "ENGINE.DAT", "IS.DAT",
                                               "SPHERE.DAT", "bin", "force.pdf", "one.fdy", "runs",
                                               "tmp", "two.fdy"}));
}

}  // namespace

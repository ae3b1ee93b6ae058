/*
 * Runs argument lists through parse_command_line and checks either the CommandLine that comes back
 * or the text of the UsageError thrown. Three tables hold the cases: forms accepted for design,
 * print, list, help and version, then those for explain, then the refusals. The tests share no
 * state and touch no files, so the design names are only strings and need not exist. A new option
 * usually needs rows on both sides: what it yields, and how it is refused when repeated, left
 * without a value or used in the wrong mode.
 */
#include "foundry/flow/command_line.hpp"

#include <gtest/gtest.h>

#include "platform/command_line.hpp"

namespace foundry {
namespace {

using Mode = CommandLine::Mode;

// Rows fill these fields by position, so a new field belongs at the end, with a default. A row
// that sets a format has to spell out an empty pdf first to reach it.
struct Accepted {
    // The arguments without the program's name: an empty list is a plain start with no file, and
    // {"mech.fdy"} yields that one file.
    std::vector<std::string> args;
    Mode mode;
    std::vector<std::string> files;
    // Empty means no PDF was asked for. It cannot be mistaken for a name the user gave, since
    // "--pdf=" is refused.
    std::string pdf = {};
    ListFormat format = ListFormat::Table;
    ListOrder order = ListOrder::Given;
};

// Options may stand after files, and the files keep their order: a.fdy --print b.fdy prints a.fdy,
// then b.fdy. Help skips the check that ties --pdf to --print, so --pdf f.pdf --help is accepted,
// and the result then carries no PDF name.
TEST(CommandLine, AcceptedForms) {
    const Accepted cases[] = {
        {{}, Mode::Design, {}},
        {{"mech.fdy"}, Mode::Design, {"mech.fdy"}},
        {{"--print", "a.fdy", "b.fdy"}, Mode::Print, {"a.fdy", "b.fdy"}},
        {{"a.fdy", "--print", "b.fdy"}, Mode::Print, {"a.fdy", "b.fdy"}},
        // After "--" a name that begins with a dash is a file.
        {{"--", "--print"}, Mode::Design, {"--print"}},
        {{"--", "-odd-name.fdy"}, Mode::Design, {"-odd-name.fdy"}},
        {{"--print", "--", "-odd.fdy", "./-"}, Mode::Print, {"-odd.fdy", "./-"}},
        {{"--help"}, Mode::Help, {}},
        {{"-h"}, Mode::Help, {}},
        {{"--version"}, Mode::Version, {}},
        {{"-V"}, Mode::Version, {}},
        // The first of the two answers.
        {{"--version", "--help"}, Mode::Version, {}},
        {{"--print", "--help"}, Mode::Help, {}},
        // --pdf takes the argument after it, wherever it stands before "--".
        {{"--print", "--pdf", "force.pdf", "a.fdy"}, Mode::Print, {"a.fdy"}, "force.pdf"},
        {{"a.fdy", "--pdf", "-x.PDF", "--print", "b.fdy"},
         Mode::Print,
         {"a.fdy", "b.fdy"},
         "-x.PDF"},
        {{"--pdf=f.pdf", "--print", "a.fdy"}, Mode::Print, {"a.fdy"}, "f.pdf"},
        {{"--print", "--", "--pdf", "a.fdy"}, Mode::Print, {"--pdf", "a.fdy"}},
        {{"--pdf", "f.pdf", "--help"}, Mode::Help, {}},
        {{"--list", "a.fdy", "b.fdy"}, Mode::List, {"a.fdy", "b.fdy"}},
        {{"--list", "--format=csv", "--sort", "cost", "a.fdy"},
         Mode::List,
         {"a.fdy"},
         "",
         ListFormat::Csv,
         ListOrder::Cost},
        {{"a.fdy", "--format", "json", "--list", "--sort=design"},
         Mode::List,
         {"a.fdy"},
         "",
         ListFormat::Json,
         ListOrder::Design},
        {{"--list", "--format=table", "--sort=tons", "a.fdy"},
         Mode::List,
         {"a.fdy"},
         "",
         ListFormat::Table,
         ListOrder::Tons},
        {{"--list", "--sort=value", "--", "--format=csv"},
         Mode::List,
         {"--format=csv"},
         "",
         ListFormat::Table,
         ListOrder::Value},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandLine command = parse_command_line(c.args);
        EXPECT_EQ(command.mode, c.mode);
        EXPECT_EQ(command.files, c.files);
        // Compared for rows without a PDF too, so a name leaking into another mode fails here; the
        // same goes for format and order, whose defaults are Table and Given.
        EXPECT_EQ(command.pdf, c.pdf);
        EXPECT_EQ(command.format, c.format);
        EXPECT_EQ(command.order, c.order);
    }
}

// The same --format option lands in explain_format here and in format under --list, with different
// values allowed. It may come before the option that sets the mode, as in --format text --expl, so
// its value can only be judged once the mode is known. That row also shows that a shortened long
// option is accepted.
TEST(CommandLine, ExplainTakesDesignFilesAndAFormat) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> files;
        ExplainFormat format;
    };
    const Case cases[] = {
        {{"--explain", "a.fdy", "b.fdy"}, {"a.fdy", "b.fdy"}, ExplainFormat::Text},
        {{"--explain", "--format=json", "a.fdy"}, {"a.fdy"}, ExplainFormat::Json},
        {{"a.fdy", "--format", "text", "--expl"}, {"a.fdy"}, ExplainFormat::Text},
        {{"--explain", "--", "--format=json"}, {"--format=json"}, ExplainFormat::Text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandLine command = parse_command_line(c.args);
        EXPECT_EQ(command.mode, Mode::Explain);
        EXPECT_EQ(command.files, c.files);
        EXPECT_EQ(command.explain_format, c.format);
    }
}

struct Refused {
    std::vector<std::string> args;
    // Held as std::string so that EXPECT_EQ compares characters; two C strings would be compared
    // by address.
    std::string reason;
};

// Where a row breaks more than one rule, its reason also fixes which one is reported: --list --pdf
// f.pdf a.fdy complains of --pdf, and a.fdy --help of the extra operand.
TEST(CommandLine, BadOptionsAndArgumentsAreUsageErrors) {
    // A "--" before it does not turn "-" into a file name, though it does so for -odd.fdy; only a
    // path such as ./- gets through.
    const std::string no_standard_input =
        "a design file cannot be standard input ('-'); write ./- for a file named -";
    const Refused cases[] = {
        {{"--helq"}, "unrecognized option '--helq'"},
        {{"-x"}, "invalid option -- 'x'"},
        // An unknown option before --help is still an error.
        {{"--bogus", "--help"}, "unrecognized option '--bogus'"},
        {{"--version", "x"}, "extra operand 'x'"},
        {{"a.fdy", "--help"}, "extra operand 'a.fdy'"},
        {{"a.fdy", "b.fdy"}, "one design file at most, not 2"},
        {{"--print"}, "--print needs a design file"},
        {{"--print", "--print", "a.fdy"}, "--print given twice"},
        {{"--print=a.fdy"}, "option '--print' doesn't allow an argument"},
        {{"-"}, no_standard_input},
        {{"--", "-"}, no_standard_input},
        {{"--print", "a.fdy", "-"}, no_standard_input},
        {{"--pdf", "f.pdf", "a.fdy"}, "--pdf works with --print only"},
        {{"--print", "a.fdy", "--pdf"}, "option '--pdf' requires an argument"},
        {{"--print", "--pdf=", "a.fdy"}, "--pdf needs a file name"},
        {{"--print", "--pdf", "a.pdf", "--pdf", "b.pdf", "c.fdy"}, "--pdf given twice"},
        // A name that does not say PDF is refused, never appended to or run as a command.
        {{"--print", "--pdf", "a.fdy", "b.fdy"}, "--pdf needs a name ending in .pdf, not 'a.fdy'"},
        {{"--print", "--pdf", "|lp", "b.fdy"}, "--pdf needs a name ending in .pdf, not '|lp'"},
        {{"--list"}, "--list needs a design file"},
        {{"--list", "--list", "a.fdy"}, "--list given twice"},
        {{"--list", "--print", "a.fdy"}, "--list and --print cannot be given together"},
        {{"--list", "--pdf", "f.pdf", "a.fdy"}, "--pdf works with --print only"},
        {{"--list", "-", "a.fdy"}, no_standard_input},
        // No file has an empty name, whatever the mode.
        {{""}, "empty file name"},
        {{"--print", ""}, "empty file name"},
        {{"--print", "a.fdy", ""}, "empty file name"},
        {{"--print", "--pdf", "m.pdf", ""}, "empty file name"},
        {{"--list", ""}, "empty file name"},
        {{"--list", "a.fdy", "--", ""}, "empty file name"},
        {{"--explain", ""}, "empty file name"},
        {{"--format=csv", "a.fdy"}, "--format works with --list and --explain only"},
        {{"--print", "--sort=cost", "a.fdy"}, "--sort works with --list only"},
        {{"--list", "--format=CSV", "a.fdy"}, "--format takes table, csv or json, not 'CSV'"},
        {{"--list", "--format=", "a.fdy"}, "--format takes table, csv or json, not ''"},
        {{"--list", "--sort=weight\x1b", "a.fdy"},
         "--sort takes design, tons, value or cost, not 'weight\\x1b'"},
        {{"--list", "--sort=cost", "--sort=tons", "a.fdy"}, "--sort given twice"},
        {{"--list", "a.fdy", "--format"}, "option '--format' requires an argument"},
        {{"--explain"}, "--explain needs a design file"},
        {{"--explain", "--list", "a.fdy"}, "--list and --explain cannot be given together"},
        {{"--print", "--explain", "a.fdy"}, "--print and --explain cannot be given together"},
        {{"--explain", "--format=csv", "a.fdy"}, "--format takes text or json, not 'csv'"},
        {{"--explain", "--sort=cost", "a.fdy"}, "--sort works with --list only"},
        {{"--explain", "--pdf", "f.pdf", "a.fdy"}, "--pdf works with --print only"},
        {{"--explain", "a.fdy", "-"}, no_standard_input},
        {{"--explain", "--explain", "a.fdy"}, "--explain given twice"},
    };
    // Control characters come back escaped in the reason: the single byte 0x1b after "weight" is
    // expected as the four characters \x1b, so the message cannot drive a terminal.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        try {
            parse_command_line(c.args);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // rows still run; an exception of another type would leave the loop and end the test.
            ADD_FAILURE() << "accepted";
        } catch (const platform::UsageError& error) {
            // The whole message must match, so rewording one in the parser means changing its row
            // here.
            EXPECT_EQ(error.what(), c.reason);
        }
    }
}

}  // namespace
}  // namespace foundry

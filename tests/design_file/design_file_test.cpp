#include "foundry/design_file/design_file.hpp"

#include <gtest/gtest.h>

namespace foundry {
namespace {

using namespace design_file;

TEST(DesignFile, WritesEveryChoiceAsItsLineAndReadsItBack) {
    const std::vector<DesignChoice> choices = {
        Weight{55},
        Technology{TechBase::InnerSphere, EngineType::Standard, HeatSinkType::Single,
                   StructureType::EndoSteel},
        Walk{5},
        Armor{ArmorType::FerroFibrous, 19},
        Armor{ArmorType::Standard, 0},
        HeatSinks{4},
        JumpJets{3},
        LamConversion{},
        Add{ItemName("MEDIUM LASER")},
        Add{ItemName("LB 10-X AC")},
        Remove{2, ItemName("LB 10-X AC")},
        Technology{TechBase::Clan, EngineType::XL, HeatSinkType::Double, StructureType::Standard},
    };
    const std::string text = design_file_text(choices);
    EXPECT_EQ(text,
              "FOUNDRY DESIGN 1\n"
              "weight 55\n"
              "technology base=SPHERE engine=STANDARD sinks=SINGLE structure=ENDO-STEEL\n"
              "walk 5\n"
              "armor FERRO-FIBROUS half-tons=19\n"
              "armor STANDARD half-tons=0\n"
              "heat-sinks 4\n"
              "jump-jets 3\n"
              "lam-conversion\n"
              "add MEDIUM LASER\n"
              "add LB 10-X AC\n"
              "remove 2 LB 10-X AC\n"
              "technology base=CLAN engine=XL sinks=DOUBLE structure=STANDARD\n");

    const std::vector<DesignChoice> read = read_design_file(text);
    ASSERT_EQ(read.size(), choices.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(choice_line(text, i), static_cast<int>(i) + 2);
        EXPECT_EQ(choice_text(read[i]), choice_text(choices[i]));
        EXPECT_EQ(read[i].index(), choices[i].index());
    }
}

TEST(DesignFile, ReadsAHandEditedFile) {
    const std::string text =
        "# my scout\r\n"
        "\r\n"
        "  FOUNDRY   DESIGN 1  \r\n"
        "weight\t30\r\n"
        "technology base=CLAN  engine=XL sinks=DOUBLE structure=ENDO-STEEL\r\n"
        "   # the speed\n"
        "walk 007\n"
        "add  ER MEDIUM LASER   \n"
        "remove 1 ER MEDIUM LASER";  // no line end at the end
    const std::vector<DesignChoice> read = read_design_file(text);
    std::vector<std::pair<int, std::string>> lines;
    for (std::size_t i = 0; i < read.size(); ++i)
        lines.emplace_back(choice_line(text, i), choice_text(read[i]));
    const std::vector<std::pair<int, std::string>> expected = {
        {4, "weight 30"},
        {5, "technology base=CLAN engine=XL sinks=DOUBLE structure=ENDO-STEEL"},
        {7, "walk 7"},
        {8, "add ER MEDIUM LASER"},
        {9, "remove 1 ER MEDIUM LASER"},
    };
    EXPECT_EQ(lines, expected);
}

TEST(DesignFile, EveryFormOfALineReadsAsTheProgramWritesIt) {
    // The lines the program writes are read by a shorter way than the others: both must
    // read the same.
    const std::pair<std::string, std::string> cases[] = {
        {"add MEDIUM LASER", "add MEDIUM LASER"},
        {"add  MEDIUM LASER", "add MEDIUM LASER"},
        {"add\tMEDIUM  LASER", "add MEDIUM  LASER"},
        {"remove 2 LB 10-X AC", "remove 2 LB 10-X AC"},
        {"remove 02  LB 10-X AC", "remove 2 LB 10-X AC"},
        {"remove 2\tLB 10-X AC", "remove 2 LB 10-X AC"},
        {"armor STANDARD half-tons=20", "armor STANDARD half-tons=20"},
        {"armor FERRO-FIBROUS  half-tons=007", "armor FERRO-FIBROUS half-tons=7"},
        {"heat-sinks 4", "heat-sinks 4"},
        {"heat-sinks\t04", "heat-sinks 4"},
        {"jump-jets 32767", "jump-jets 32767"},
        {"jump-jets  3", "jump-jets 3"},
        {"lam-conversion", "lam-conversion"},
        {"lam-conversion\t", "lam-conversion"},
    };
    for (const auto& [line, written] : cases) {
        SCOPED_TRACE(line);
        const std::vector<DesignChoice> read = read_design_file("FOUNDRY DESIGN 1\n" + line + "\n");
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(choice_text(read[0]), written);
    }
}

struct BadText {
    std::string text;
    LineNumber line;
    std::string what;
};

TEST(DesignFile, LinesThatAreNoChoiceAreRefusedWithTheirNumber) {
    const std::string head = "FOUNDRY DESIGN 1\n";
    const BadText cases[] = {
        {"", 1, "not a design file: it holds no line"},
        {"# only a comment\n\n", 1, "not a design file: it holds no line"},
        {"\"CLAN\"\r\n55\r\n", 1, "not a design file: its first line must be \"FOUNDRY DESIGN 1\""},
        {"\x7f"
         "ELF\x02\x01",
         1, "not a design file: its first line must be \"FOUNDRY DESIGN 1\""},
        {"FOUNDRY DESIGN 2\nweight 55\n", 1,
         "version 2 of the design file format is not known to this foundry (it reads "
         "version 1)"},
        {"FOUNDRY DESIGN one\n", 1, "\"one\" is not a whole number from 0 to 32767"},
        {head + "weight 55\nfly 3\n", 3, "unknown line \"fly 3\""},
        {head + "Weight 55\n", 2, "unknown line \"Weight 55\""},
        {head + "weight\n", 2, "weight takes a tonnage, not \"\""},
        {head + "weight 55 tons\n", 2, "weight takes a tonnage, not \"55 tons\""},
        {head + "weight -5\n", 2, "\"-5\" is not a whole number from 0 to 32767"},
        {head + "walk 99999999999\n", 2, "\"99999999999\" is not a whole number from 0 to 32767"},
        {head + "heat-sinks 2.5\n", 2, "\"2.5\" is not a whole number from 0 to 32767"},
        {head + "technology base=CLAN engine=XL sinks=DOUBLE\n", 2,
         "technology takes base=, engine=, sinks= and structure=, not \"base=CLAN engine=XL "
         "sinks=DOUBLE\""},
        {head + "technology engine=XL base=CLAN sinks=DOUBLE structure=STANDARD\n", 2,
         "\"engine=XL\" where base=... belongs"},
        {head + "technology base=TERRAN engine=XL sinks=DOUBLE structure=STANDARD\n", 2,
         "base \"TERRAN\": CLAN or SPHERE expected"},
        {head + "technology base=CLAN engine=XL sinks=DOUBLE structure=ENDO STEEL\n", 2,
         "technology takes base=, engine=, sinks= and structure=, not \"base=CLAN engine=XL "
         "sinks=DOUBLE structure=ENDO STEEL\""},
        {head + "armor REACTIVE half-tons=4\n", 2,
         "armor type \"REACTIVE\": STANDARD or FERRO-FIBROUS expected"},
        {head + "armor STANDARD 4\n", 2, "\"4\" where half-tons=... belongs"},
        {head + "lam-conversion on\n", 2, "lam-conversion takes nothing, not \"on\""},
        {head + "lam-conversionx\n", 2, "unknown line \"lam-conversionx\""},
        {head + "removed 1 AC/2\n", 2, "unknown line \"removed 1 AC/2\""},
        {head + "heat-sinks 4 5\n", 2, "heat-sinks takes a number, not \"4 5\""},
        {head + "jump-jets 32768\n", 2, "\"32768\" is not a whole number from 0 to 32767"},
        {head + "armor STANDARDX half-tons=2\n", 2,
         "armor type \"STANDARDX\": STANDARD or FERRO-FIBROUS expected"},
        {head + "armor STANDARD half-tons=2x\n", 2, "\"2x\" is not a whole number from 0 to 32767"},
        {head + "remove 1x AC/2\n", 2, "\"1x\" is not a whole number from 0 to 32767"},
        {head + "add\n", 2, "add takes the name of a catalog item"},
        {head + "remove 2\n", 2, "remove takes a list position and the item's name"},
        {head + "remove MEDIUM LASER\n", 2, "\"MEDIUM\" is not a whole number from 0 to 32767"},
        {head + "remove 0 MEDIUM LASER\n", 2, "list positions count from 1"},
        // What a file holds is shown safely, never sent to the terminal as it is.
        {head + "\x1b]0;owned\x07\n", 2, "unknown line \"\\x1b]0;owned\\x07\""},
        // A long line is echoed cut, whatever its length.
        {head + "fly " + std::string(10'000'000, 'x') + "\n", 2,
         "unknown line \"fly " + std::string(68, 'x') + "...\""},
        {head + "weight " + std::string(100, '5') + "\n", 2,
         "\"" + std::string(72, '5') + "...\" is not a whole number from 0 to 32767"},
        // A byte-order mark counts only where an editor puts it: before the first line.
        {head + "\xEF\xBB\xBFweight 55\n", 2, "unknown line \"\\xef\\xbb\\xbfweight 55\""},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" + head, 1,
         "not a design file: its first line must be \"FOUNDRY DESIGN 1\""},
    };
    for (const BadText& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        try {
            read_design_file(c.text);
            ADD_FAILURE() << "read";
        } catch (const DesignFileError& error) {
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.what(), c.what);
            EXPECT_EQ(error.located("mech.fdy"),
                      "mech.fdy, line " + std::to_string(c.line) + ": " + c.what);
        }
    }
}

TEST(DesignFile, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
    for (const std::string line_end : {"\n", "\r\n"}) {
        const std::string text =
            "\xEF\xBB\xBF"
            "FOUNDRY DESIGN 1" +
            line_end + "weight 55" + line_end;
        const std::vector<DesignChoice> read = read_design_file(text);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(choice_line(text, 0), 2);
        EXPECT_EQ(choice_text(read[0]), "weight 55");
    }
}

TEST(DesignFile, LinesPastTwoBillionAreNamedRight) {
    // Four billion blank lines would take 4 GiB to read; the count they need is this.
    static_assert(sizeof(LineNumber) >= 8);
    const DesignFileError error(LineNumber{1} << 32, "unknown line \"x\"");
    EXPECT_EQ(error.line(), 4294967296);
    EXPECT_EQ(error.located("m.fdy"), "m.fdy, line 4294967296: unknown line \"x\"");
}

TEST(DesignFile, TheFileNameInAReportIsShownSafely) {
    const DesignFileError error(3, "unknown line \"x\"");
    EXPECT_EQ(error.located("x\x1b]0;T\a.fdy"), "x\\x1b]0;T\\x07.fdy, line 3: unknown line \"x\"");
}

}  // namespace
}  // namespace foundry

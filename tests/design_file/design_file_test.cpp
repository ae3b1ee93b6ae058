/*
 * Checks the text form of a design, a header line followed by one line per choice, in both
 * directions. Choices are written and read back, looser hand-made spellings are read and compared
 * through choice_text, and the same text is fed to the reader in pieces of every size. The rest
 * pins down failures: which line a DesignFileError names, its exact words, and how unprintable or
 * very long input is shown in them. The messages are compared whole, so rewording one in the
 * reader means changing it here.
 */
#include "foundry/design_file/design_file.hpp"

#include <gtest/gtest.h>

namespace foundry {
namespace {

using namespace design_file;

// The expected text is spelled out, so a change to the written format fails here even if the
// reader changes along with it.
TEST(DesignFile, WritesEveryChoiceAsItsLineAndReadsItBack) {
    // Technology and armor come twice with different values: a later choice does not replace an
    // earlier one in the file, and order is kept. The zero armor must be written as well, not left
    // out.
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

    const ReadDesignFile read = read_design_file(text);
    // An ASSERT, because the loop indexes both lists and must not run past the shorter one.
    ASSERT_EQ(read.choices.size(), choices.size());
    for (std::size_t i = 0; i < read.choices.size(); ++i) {
        EXPECT_EQ(read.line_of(i), static_cast<int>(i) + 2);
        EXPECT_EQ(choice_text(read.choices[i]), choice_text(choices[i]));
        // Equal text alone would not show that the same kind of choice was read, so the variant's
        // alternative is compared too.
        EXPECT_EQ(read.choices[i].index(), choices[i].index());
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
    const ReadDesignFile read = read_design_file(text);
    // Line numbers and texts are gathered in one list, so a single comparison also catches a
    // missing or extra choice.
    std::vector<std::pair<int, std::string>> lines;
    for (std::size_t i = 0; i < read.choices.size(); ++i)
        lines.emplace_back(read.line_of(i), choice_text(read.choices[i]));
    const std::vector<std::pair<int, std::string>> expected = {
        {4, "weight 30"},
        {5, "technology base=CLAN engine=XL sinks=DOUBLE structure=ENDO-STEEL"},
        {7, "walk 7"},
        {8, "add ER MEDIUM LASER"},
        {9, "remove 1 ER MEDIUM LASER"},
    };
    EXPECT_EQ(lines, expected);
}

// Each pair is a line as typed and as it is written back. Blanks after the keyword and leading
// zeros disappear, but blanks inside an item's name stay: "add\tMEDIUM  LASER" keeps its two
// spaces.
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
        const ReadDesignFile read = read_design_file("FOUNDRY DESIGN 1\n" + line + "\n");
        ASSERT_EQ(read.choices.size(), 1u);
        EXPECT_EQ(choice_text(read.choices[0]), written);
    }
}

// The file in pieces of `size` bytes, as a read from the disk hands them over.
ReadDesignFile read_in_pieces(std::string_view text, std::size_t size) {
    // The reader's order of calls: expect with the full size, take for each piece, then finish,
    // which returns the result. `size` must not be 0, or the loop would never advance.
    DesignFileReader reader;
    reader.expect(text.size());
    // substr stops at the end of the text, so the last piece may be shorter: 10 bytes in pieces of
    // 4 go as 4, 4 and 2.
    for (std::size_t at = 0; at < text.size(); at += size) reader.take(text.substr(at, size));
    return reader.finish();
}

TEST(DesignFile, AFileReadInPiecesReadsAsAWholeOne) {
    const std::string text =
        "\xEF\xBB\xBF# my scout\r\n\r\nFOUNDRY DESIGN 1\r\nweight 30\r\n"
        "technology base=CLAN engine=XL sinks=DOUBLE structure=ENDO-STEEL\n\n"
        "walk 7\n# armor next\narmor STANDARD half-tons=4\nadd  ER MEDIUM LASER\n"
        "remove 1 ER MEDIUM LASER";
    const ReadDesignFile whole = read_design_file(text);
    ASSERT_EQ(whole.choices.size(), 6u);
    // Eleven lines, counting the two blank ones, the two comments and the last, which has no line
    // end.
    EXPECT_EQ(whole.lines(), 11);
    // Size 1 cuts inside the byte-order mark and between each CR and LF; the largest size hands
    // the text over in one piece.
    for (std::size_t size = 1; size <= text.size(); ++size) {
        SCOPED_TRACE(size);
        const ReadDesignFile read = read_in_pieces(text, size);
        ASSERT_EQ(read.choices.size(), whole.choices.size());
        EXPECT_EQ(read.lines(), whole.lines());
        for (std::size_t i = 0; i < read.choices.size(); ++i) {
            EXPECT_EQ(choice_text(read.choices[i]), choice_text(whole.choices[i]));
            EXPECT_EQ(read.line_of(i), whole.line_of(i));
        }
    }
    // Fixed numbers, since the comparisons above would also pass if both ways of reading counted
    // wrong alike.
    EXPECT_EQ(whole.line_of(0), 4);
    EXPECT_EQ(whole.line_of(2), 7);
    EXPECT_EQ(whole.line_of(3), 9);
    EXPECT_EQ(whole.line_of(5), 11);

    // A wrong line is named the same, wherever the pieces are cut.
    const std::string wrong = "FOUNDRY DESIGN 1\nweight 30\n\n# x\nfly 3\nwalk 2\n";
    // The wrong line is the fifth because the blank line and the comment before it count. The
    // error may come from take or from finish; both calls are inside the try.
    for (std::size_t size = 1; size <= wrong.size(); ++size) {
        SCOPED_TRACE(size);
        try {
            read_in_pieces(wrong, size);
            ADD_FAILURE() << "read";
        } catch (const DesignFileError& error) {
            EXPECT_EQ(error.line(), 5);
            // STREQ because both sides are C strings, which EXPECT_EQ would compare by address.
            EXPECT_STREQ(error.what(), "unknown line \"fly 3\"");
        }
    }
}

// A text that must be refused, with the line number and the exact message its error must carry.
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
        // Cut to 80 characters, as one of the cases is ten million long.
        SCOPED_TRACE(c.text.substr(0, 80));
        try {
            read_design_file(c.text);
            // Reached only when nothing was thrown. It does not end the test, so the remaining
            // cases still run.
            ADD_FAILURE() << "read";
        } catch (const DesignFileError& error) {
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.what(), c.what);
            // located puts the file name and line in front of the same message, which what()
            // leaves without them.
            EXPECT_EQ(error.located("mech.fdy"),
                      "mech.fdy, line " + std::to_string(c.line) + ": " + c.what);
        }
    }
}

TEST(DesignFile, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
    for (const std::string line_end : {"\n", "\r\n"}) {
        // The mark is a literal of its own because the F of FOUNDRY would otherwise be taken into
        // the \xBF escape.
        const std::string text =
            "\xEF\xBB\xBF"
            "FOUNDRY DESIGN 1" +
            line_end + "weight 55" + line_end;
        const ReadDesignFile read = read_design_file(text);
        ASSERT_EQ(read.choices.size(), 1u);
        EXPECT_EQ(read.line_of(0), 2);
        EXPECT_EQ(choice_text(read.choices[0]), "weight 55");
    }
}

TEST(DesignFile, LinesPastTwoBillionAreNamedRight) {
    // Four billion blank lines would take 4 GiB to read; the count they need is this.
    static_assert(sizeof(LineNumber) >= 8);
    // The shift is done in LineNumber, as a plain int 1 could not be shifted by 32. The result,
    // 4294967296, would not fit in 32 bits.
    const DesignFileError error(LineNumber{1} << 32, "unknown line \"x\"");
    EXPECT_EQ(error.line(), 4294967296);
    EXPECT_EQ(error.located("m.fdy"), "m.fdy, line 4294967296: unknown line \"x\"");
}

TEST(DesignFile, TheFileNameInAReportIsShownSafely) {
    const DesignFileError error(3, "unknown line \"x\"");
    // Only the control bytes are rewritten: escape becomes \x1b and \a, which is byte 7, becomes
    // \x07, while the printable characters between them stay.
    EXPECT_EQ(error.located("x\x1b]0;T\a.fdy"), "x\\x1b]0;T\\x07.fdy, line 3: unknown line \"x\"");
}

}  // namespace
}  // namespace foundry

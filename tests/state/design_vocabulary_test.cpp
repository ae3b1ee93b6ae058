#include "foundry/state/design_vocabulary.hpp"

#include <gtest/gtest.h>

#include <string>

namespace foundry {
namespace {

// Each value's text reads back as that value, and only the exact text does.
template <typename Choice>
void expect_texts_read_back(std::initializer_list<Choice> values) {
    for (const Choice value : values) {
        const std::string text(text_of(value));
        SCOPED_TRACE("[" + text + "]");
        EXPECT_EQ(choice_from_text<Choice>(text), value);
        EXPECT_EQ(choice_from_text<Choice>(text + " "), std::nullopt);
        if (!text.empty() && text.front() == ' ') {
            EXPECT_EQ(choice_from_text<Choice>(text.substr(1)), std::nullopt);
        }
    }
}

TEST(DesignVocabulary, EveryTextReadsBackAsItsValueOnly) {
    expect_texts_read_back({TechBase::Clan, TechBase::InnerSphere});
    expect_texts_read_back({EngineType::XL, EngineType::Standard});
    expect_texts_read_back({HeatSinkType::Single, HeatSinkType::Double});
    expect_texts_read_back({StructureType::Standard, StructureType::EndoSteel});
    expect_texts_read_back({ArmorType::None, ArmorType::Standard, ArmorType::FerroFibrous});
    // The armor's "STANDARD" has no blank; the engine's and the structure's have one.
    EXPECT_EQ(choice_from_text<EngineType>("STANDARD"), std::nullopt);
    EXPECT_EQ(choice_from_text<ArmorType>(" STANDARD"), std::nullopt);
    EXPECT_EQ(choice_from_text<TechBase>("clan"), std::nullopt);
}

}  // namespace
}  // namespace foundry

/*
 * Lets the user choose technology base, structure, engine and heat sinks on one form. The choice
 * buttons alter a local Technology and redraw three text boxes from it; the design itself is
 * touched only when CONTINUE passes that value to the commit function. The form closes once the
 * commit accepts.
 */
#include "foundry/dialogs/technology_dialog.hpp"

#include <functional>
#include <string>
#include <utility>

#include "foundry/rules/design_choices.hpp"

namespace foundry {

Technology show_technology_dialog(forms::Ui& ui, DesignState& design,
                                  Verdict (*commit)(DesignState&, const Technology&)) {
    forms::Form form("SELECT_ENGINE", "MAKE SELECTIONS", {2, 1, 21, 78});
    // Only the choices held at CONTINUE count; until then they are the reset's. The boxes
    // show them from the start, so CONTINUE commits what the user sees.
    Technology chosen{design.chosen.tech_base, design.chosen.engine_type,
                      design.chosen.heat_sink_type, design.chosen.structure_type};
    // These stay null until the boxes are added further down, so show_chosen must not run before
    // then. It captures the pointers by reference and therefore sees the later assignments.
    forms::TextBox* mech_type = nullptr;
    forms::TextBox* inter_type = nullptr;
    forms::TextBox* engine_text = nullptr;
    const auto show_chosen = [&] {
        mech_type->set_text(std::string(text_of(chosen.base)));
        inter_type->set_text(std::string(text_of(chosen.structure)));
        engine_text->set_text(std::string(text_of(chosen.engine)) + " " +
                              std::string(text_of(chosen.sinks)));
    };
    // A button that changes what is chosen and shows it.
    const auto choice = [&](const char* name, const char* caption, forms::Rect place, int tab_order,
                            std::function<void()> choose) {
        // The command outlives this helper call, so it takes ownership of the action by move,
        // while show_chosen is a local of the whole function and can be referred to.
        form.add_button(name, caption, place, tab_order,
                        form.add_command({[&show_chosen, choose = std::move(choose)] {
                            // The change comes first, since the redraw reads the updated choice.
                            choose();
                            show_chosen();
                        }}));
    };
    const auto tech_base = [&chosen](TechBase base) {
        // The parameter is copied because it is gone when the button is pressed; the shared choice
        // is held by reference so that every button edits the same one.
        return [&chosen, base] { chosen.base = base; };
    };
    const auto structure = [&chosen](StructureType kind) {
        return [&chosen, kind] { chosen.structure = kind; };
    };
    // One button sets both values, so engine and sinks change as a pair: XL_SINGLE gives XL with
    // Single and leaves base and structure alone.
    const auto engine_and_sinks = [&chosen](EngineType engine, HeatSinkType sinks) {
        return [&chosen, engine, sinks] {
            chosen.engine = engine;
            chosen.sinks = sinks;
        };
    };
    choice("MECH_SELECT_CLAN", "CLAN MECH", {1, 1, 3, 16}, 4, tech_base(TechBase::Clan));
    choice("MECH_SELECT_IS", "INNER SPHERE", {1, 18, 3, 16}, 5, tech_base(TechBase::InnerSphere));
    choice("ENDO_SEL", "ENDO STEEL", {1, 41, 3, 16}, 6, structure(StructureType::EndoSteel));
    choice("STANDARD_SEL", "STANDARD STEEL", {1, 58, 3, 16}, 7, structure(StructureType::Standard));
    mech_type = &form.add_text_box("MECH_TYPE", "", {4, 11, 3, 13}, 8);
    inter_type = &form.add_text_box("INTER_TYPE", "", {4, 52, 3, 13}, 9);
    choice("XL_DOUBLE", "XL ENGINE DOUBLE HEAT SINKS", {7, 1, 3, 35}, 2,
           engine_and_sinks(EngineType::XL, HeatSinkType::Double));
    choice("STAN_DOUBLE", "STANDARD ENGINE DOUBLE HEAT SINKS", {7, 39, 3, 35}, 3,
           engine_and_sinks(EngineType::Standard, HeatSinkType::Double));
    choice("XL_SINGLE", "XL ENGINE SINGLE HEAT SINKS", {10, 1, 3, 35}, 0,
           engine_and_sinks(EngineType::XL, HeatSinkType::Single));
    choice("STAN_SINGLE", "STANDARD ENGINE SINGLE HEAT SINKS", {10, 39, 3, 35}, 1,
           engine_and_sinks(EngineType::Standard, HeatSinkType::Single));
    engine_text = &form.add_text_box("ENGINE_TYPE", "", {13, 30, 3, 19}, 10);
    form.add_button("BTN_OK", "CONTINUE", {16, 32, 3, 12}, 11, form.add_command({[&] {
        // A refused commit leaves the form open with the current choices kept.
        if (commit(design, chosen)) form.unload();
    }}));
    // The first redraw happens here, when all three boxes exist.
    form.on_load = show_chosen;
    ui.show_modal(form);
    return chosen;
}

}  // namespace foundry

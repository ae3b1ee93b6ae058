#include "foundry/dialogs/technology_dialog.hpp"

#include <string>

#include "foundry/rules/design_choices.hpp"

namespace foundry {

Technology show_technology_dialog(forms::Ui& ui, DesignState& design,
                                  bool (*commit)(DesignState&, const Technology&)) {
    forms::Form form("SELECT_ENGINE", "MAKE SELECTIONS", {2, 1, 21, 78});
    auto& clan = form.add_button("MECH_SELECT_CLAN", "CLAN MECH", {1, 1, 3, 16}, 4);
    auto& sphere = form.add_button("MECH_SELECT_IS", "INNER SPHERE", {1, 18, 3, 16}, 5);
    auto& endo = form.add_button("ENDO_SEL", "ENDO STEEL", {1, 41, 3, 16}, 6);
    auto& standard = form.add_button("STANDARD_SEL", "STANDARD STEEL", {1, 58, 3, 16}, 7);
    auto& mech_type = form.add_text_box("MECH_TYPE", "", {4, 11, 3, 13}, 8);
    auto& inter_type = form.add_text_box("INTER_TYPE", "", {4, 52, 3, 13}, 9);
    auto& xl_double = form.add_button("XL_DOUBLE", "XL ENGINE DOUBLE HEAT SINKS", {7, 1, 3, 35}, 2);
    auto& stan_double =
        form.add_button("STAN_DOUBLE", "STANDARD ENGINE DOUBLE HEAT SINKS", {7, 39, 3, 35}, 3);
    auto& xl_single =
        form.add_button("XL_SINGLE", "XL ENGINE SINGLE HEAT SINKS", {10, 1, 3, 35}, 0);
    auto& stan_single =
        form.add_button("STAN_SINGLE", "STANDARD ENGINE SINGLE HEAT SINKS", {10, 39, 3, 35}, 1);
    auto& engine_text = form.add_text_box("ENGINE_TYPE", "", {13, 30, 3, 19}, 10);
    auto& ok = form.add_button("BTN_OK", "CONTINUE", {16, 32, 3, 12}, 11);

    // Only the choices held at CONTINUE count; until then they are the reset's. The boxes
    // show them from the start, so CONTINUE commits what the user sees.
    Technology chosen{design.chosen.tech_base, design.chosen.engine_type,
                      design.chosen.heat_sink_type, design.chosen.structure_type};
    auto show_chosen = [&] {
        mech_type.set_text(std::string(text_of(chosen.base)));
        inter_type.set_text(std::string(text_of(chosen.structure)));
        engine_text.set_text(std::string(text_of(chosen.engine)) + " " +
                             std::string(text_of(chosen.sinks)));
    };
    auto tech_base = [&](TechBase base) {
        return [&chosen, &show_chosen, base] {
            chosen.base = base;
            show_chosen();
        };
    };
    auto structure = [&](StructureType kind) {
        return [&chosen, &show_chosen, kind] {
            chosen.structure = kind;
            show_chosen();
        };
    };
    auto engine_and_sinks = [&](EngineType engine, HeatSinkType sinks) {
        return [&chosen, &show_chosen, engine, sinks] {
            chosen.engine = engine;
            chosen.sinks = sinks;
            show_chosen();
        };
    };
    form.on_load = show_chosen;
    clan.on_click = tech_base(TechBase::Clan);
    sphere.on_click = tech_base(TechBase::InnerSphere);
    endo.on_click = structure(StructureType::EndoSteel);
    standard.on_click = structure(StructureType::Standard);
    xl_double.on_click = engine_and_sinks(EngineType::XL, HeatSinkType::Double);
    stan_double.on_click = engine_and_sinks(EngineType::Standard, HeatSinkType::Double);
    xl_single.on_click = engine_and_sinks(EngineType::XL, HeatSinkType::Single);
    stan_single.on_click = engine_and_sinks(EngineType::Standard, HeatSinkType::Single);
    ok.on_click = [&] {
        if (commit(design, chosen)) form.unload();
    };
    ui.show_modal(form);
    return chosen;
}

}  // namespace foundry

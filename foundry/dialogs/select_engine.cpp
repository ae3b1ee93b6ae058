/*
 * Shows a modal form whose choice buttons write straight into the shared DesignState as they are
 * pressed, then echo the stored text in a box beside them. The buttons fall into three groups:
 * technology base, structure, and engine with heat sinks. A later press in a group overwrites the
 * earlier one. CONTINUE then runs the two rules that depend on the choices and closes the form.
 */
#include "foundry/dialogs/select_engine.hpp"

#include <string>

#include "foundry/rules/technology_rules.hpp"

namespace foundry {

void show_select_engine(forms::Ui& ui, DesignState& design) {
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

    // Each of these three helpers returns a click handler. The handler copies the text pointer,
    // since the helper's parameter is gone by the time of a click, and refers to the design and
    // the box, which both outlive the modal form.
    auto tech_base = [&](const char* base) {
        return [&design, &mech_type, base] {
            design.tech_base = base;
            mech_type.set_text(design.tech_base);
        };
    };
    auto structure = [&](const char* kind) {
        return [&design, &inter_type, kind] {
            design.structure_type = kind;
            inter_type.set_text(design.structure_type);
        };
    };
    // Engine and sinks are set together, so one press leaves no half-made pair. The stored texts
    // carry their own leading spaces: " STANDARD" and " DOUBLE" show as " STANDARD  DOUBLE", with
    // two spaces between the words.
    auto engine_and_sinks = [&](const char* engine, const char* sinks) {
        return [&design, &engine_text, engine, sinks] {
            design.engine_type = engine;
            design.heat_sink_type = sinks;
            engine_text.set_text(design.engine_type + " " + design.heat_sink_type);
        };
    };
    clan.on_click = tech_base("CLAN");
    sphere.on_click = tech_base("SPHERE");
    endo.on_click = structure(" ENDO STEEL");
    standard.on_click = structure(" STANDARD");
    xl_double.on_click = engine_and_sinks("XL", " DOUBLE");
    stan_double.on_click = engine_and_sinks(" STANDARD", " DOUBLE");
    xl_single.on_click = engine_and_sinks("XL", " SINGLE");
    stan_single.on_click = engine_and_sinks(" STANDARD", " SINGLE");
    // The rules wait for CONTINUE, so trying several structures first charges only for the one
    // held at the end.
    ok.on_click = [&] {
        set_sink_dissipation(design);
        charge_structure(design);
        form.unload();
    };
    ui.show_modal(form);
}

}  // namespace foundry

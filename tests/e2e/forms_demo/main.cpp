// A small program on the terminal backend for the end-to-end test of the forms layer:
// one form with every kind of control and a menu bar. The button RUN starts the
// program named by the first argument ("true" when none is given).
#include <cstdio>
#include <string>

#include "platform/fatal_error.hpp"
#include "platform/files/spawn.hpp"
#include "platform/forms/forms.hpp"
#include "platform/terminal/terminal_backend.hpp"

// Builds one form on the terminal backend and runs it modally, with its controls wired together by
// callbacks that capture the locals by reference, so those locals must outlive show_modal. Leaving
// by ProgramExit yields status 0, while a FatalError is reported on stderr with status 1. Both
// handlers sit outside the block that owns the backend, so it is already destroyed when they
// print.
int main(int argc, char** argv) {
    const std::string child = argc > 1 ? argv[1] : "true";
    try {
        terminal::TerminalBackend terminal;
        forms::Ui ui(terminal);
        int paints = 0;
        forms::Form form("DEMO", "FORMS DEMO", forms::Rect{0, 0, 25, 80}, forms::Role::MainScreen);
        auto& menu = form.menu_bar();
        const int file = menu.add_menu("FILE", "&File");
        forms::Label& status = form.add_label("STATUS", "READY", forms::Rect{0, 1, 1, 40}, 9);
        menu.add_entry(file, "NOTE", "&Note",
                       form.add_command({[&] { status.set_caption("NOTE CHOSEN"); }}));
        menu.add_command("QUIT", "E&xit", form.add_command({[&] { ui.exit_program(); }}));
        form.add_label("Label1", "VALUE", forms::Rect{2, 1, 1, 6}, 0);
        // Must match the bar's starting value of 10, since on_change is attached later and writes
        // here only when it is called.
        auto& value = form.add_text_box("VALUE", " 10", forms::Rect{1, 8, 3, 6}, 1);
        auto& bar = form.add_scroll_bar("BAR", forms::Rect{2, 16, 1, 20}, 2,
                                        forms::ScrollSettings{10, 0, 50, 1, 5});
        auto& list = form.add_list_box("LIST", forms::Rect{5, 1, 6, 30}, 3);
        // Nine entries exceed the list's height of 6, so moving down far enough scrolls it.
        for (int i = 1; i <= 9; ++i) list.add_item("ENTRY " + std::to_string(i));
        form.add_button("RUN", "RUN", forms::Rect{12, 1, 3, 10}, 4, form.add_command({[&] {
            files::ChildProgram program;
            program.program = child;
            // Caught inside the command so that a failed start ends in a message and the form
            // keeps running.
            try {
                ui.show_notice_while("RUNNING " + child,
                                     [&] { files::SpawnRunner().run(program); });
            } catch (const files::ChildStartFailure& failure) {
                ui.show_message(failure.what());
            }
        }}));
        auto& paint_count = form.add_text_box("PAINTS", "", forms::Rect{16, 1, 1, 20}, 5);
        bar.on_change = [&] { value.set_text(" " + std::to_string(bar.value())); };
        // Counts before writing, so the first paint shows PAINTS 1.
        form.on_paint = [&] { paint_count.set_text("PAINTS " + std::to_string(++paints)); };
        ui.show_modal(form);
    } catch (const forms::ProgramExit&) {
        std::puts("demo ended");
        return 0;
    } catch (const platform::FatalError& error) {
        std::fprintf(stderr, "forms_demo: %s\n", error.what());
        return 1;
    }
    return 0;
}

#include "foundry/rules/engine_rules.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "foundry/rules/number_text.hpp"
#include "foundry/rules/rounding.hpp"
#include "platform/fatal_error.hpp"

namespace foundry {

namespace {

constexpr float highest_rating = 400.0f;

std::string reason(const char* what) {
    return errno != 0 ? std::string(what) + ": " + std::strerror(errno) : std::string(what);
}

// ERROR.DAT: one line, the heat-sink difference in the exchange-file number form.
void write_sink_difference(const DesignState& design, const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw platform::file_access_error(name, reason("cannot be created"));
    out << exchange_text(design.engine_sink_difference) << "\r\n";
    out.close();
    if (out) return;
    const platform::FatalError failure =
        platform::file_access_error(name, reason("cannot be written"));
    // An empty or cut ERROR.DAT would pass for a figure; leave none.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    throw failure;
}

}  // namespace

void engine_for_rating(DesignState& design) {
    for (int entry = 1; entry <= engine_entries; ++entry) {
        if (design.engine_table[entry][1] == design.engine_rating) {
            design.engine_table_tons = design.engine_table[entry][2];
            break;
        }
    }
    if (design.engine_type == "XL") {
        design.engine_tons = design.engine_table_tons / 2.0f;
        design.engine_crits = design.tech_base == "CLAN" ? 4 : 6;
    } else {
        design.engine_crits = 0;
        design.engine_tons = design.engine_table_tons;
    }
    design.engine_too_heavy = design.engine_tons > design.tonnage_remaining ? 1 : 0;
}

void gyro_and_fit(DesignState& design) {
    const float g = design.engine_rating / 100.0f;
    if (g <= 1.0f)
        design.gyro_tons = 1;
    else if (g <= 2.0f)
        design.gyro_tons = 2;
    else if (g <= 3.0f)
        design.gyro_tons = 3;
    else if (g <= 4.0f)
        design.gyro_tons = 4;
    else
        design.gyro_tons = g;
    if (static_cast<float>(design.cockpit_tons) + design.gyro_tons + design.engine_tons >
        design.tonnage_remaining) {
        design.engine_too_heavy = 1;
        design.engine_tons = 0;
    } else {
        design.engine_too_heavy = 0;
    }
}

int maximum_walk_speed(DesignState& design) {
    int speed = 0;
    do {
        ++speed;
        design.engine_rating = static_cast<float>(design.tonnage * speed);
        engine_for_rating(design);
        gyro_and_fit(design);
    } while (!(design.engine_rating > highest_rating || design.engine_too_heavy == 1));
    return speed - 1;
}

void choose_walk_speed(DesignState& design, int walk_mp) {
    design.walk_mp = static_cast<std::int16_t>(walk_mp);
    design.engine_rating = static_cast<float>(design.walk_mp * design.tonnage);
    engine_for_rating(design);
    gyro_and_fit(design);
}

void commit_speed(DesignState& design, const std::filesystem::path& error_file) {
    design.engine_rating = static_cast<float>(design.walk_mp * design.tonnage);
    const std::int32_t held_in_engine = nearest(design.engine_rating) / 25;
    design.engine_sink_difference = static_cast<float>(held_in_engine);
    design.engine_sink_case = 1;
    if (held_in_engine < 10) {
        // The free heat sinks the engine cannot hold each take a slot outside it.
        design.engine_sink_difference = static_cast<float>(10 - held_in_engine);
        design.crits_remaining = to_int16(design.crits_remaining - design.engine_sink_difference);
        design.engine_sink_case = 2;
    } else if (held_in_engine > 10) {
        // Places the engine still has for added heat sinks.
        design.engine_sink_difference = static_cast<float>(held_in_engine - 10);
        design.engine_sink_case = 3;
    }
    write_sink_difference(design, error_file);
    // Half a running point counts as a whole one.
    design.run_mp = std::ceil(static_cast<float>(design.walk_mp) * 1.5f);
    design.tonnage_remaining = design.tonnage_remaining - design.gyro_tons -
                               static_cast<float>(design.cockpit_tons) - design.engine_tons;
    design.crits_remaining =
        static_cast<std::int16_t>(design.crits_remaining - design.engine_crits);
}

}  // namespace foundry

/*
 * Hands text to a short python3 script through a temporary file and returns what the script
 * prints. The three readers differ only in their script, and they share one rule for failure: a
 * script that ends with a nonzero status yields its standard error instead of its output.
 */
#include "support/read_back.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "support/process_run.hpp"

namespace test_support {

namespace {

// `script` run by python3 with `text` as its standard input.
std::string python_reads(const char* script, const std::string& text) {
    // A name of its own: tests run side by side.
    char input[] = "/tmp/foundry-test-read-back-XXXXXX";
    ::close(::mkstemp(input));
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
    // closed before python3 opens the file.
    std::ofstream(input, std::ios::binary | std::ios::trunc) << text;
    const ProcessResult read = run_process({"/usr/bin/python3", "-c", script}, input);
    ::unlink(input);
    // Rows printed before the failure are dropped, so a half-read text never looks like a good
    // one.
    if (read.status != 0) return "error: " + read.err;
    return read.out;
}

}  // namespace

// strict=True turns malformed quoting into an error. json.dumps escapes a line end inside a field,
// which keeps each record on one line.
std::string csv_read_back(const std::string& csv) {
    // newline='' as the csv module asks, so quoted line ends stay inside their field.
    return python_reads(
        "import csv, io, json, sys\n"
        "for row in csv.reader(io.TextIOWrapper(sys.stdin.buffer, newline='', "
        "errors='surrogateescape'), strict=True):\n"
        "    print(json.dumps(row))\n",
        csv);
}

// The assert rejects a single top-level object, whose keys the loop would otherwise walk as if
// they were rows.
std::string json_read_back(const std::string& json) {
    return python_reads(
        "import json, sys\n"
        "rows = json.loads(sys.stdin.buffer.read().decode('utf-8'))\n"
        "assert isinstance(rows, list)\n"
        "for row in rows:\n"
        "    print('; '.join(f'{k}={v!r}' for k, v in row.items()))\n",
        json);
}

// Sums are rounded to 6 places to hide binary noise: 0.1 + 0.2 prints as 0.3. Totals and sums are
// only printed side by side; a mismatch does not raise an error.
std::string explain_read_back(const std::string& json) {
    return python_reads(
        "import json, sys\n"
        "designs = json.loads(sys.stdin.buffer.read().decode('utf-8'))\n"
        "assert isinstance(designs, list)\n"
        "def added(rows, key):\n"
        "    return round(sum(row[key] for row in rows), 6)\n"
        "for d in designs:\n"
        "    t, s, c, v, a, h = (d[k] for k in ('tons', 'slots', 'cost', 'combat_value', "
        "'armor', 'heat'))\n"
        "    print(f\"{d['design']}: tons={t['total']} is {added(t['parts'], 'tons')} + "
        "{t['left']} left; slots={s['total']} is {added(s['parts'], 'slots')} + {s['left']} "
        "left; cost={c['total']} is {added(c['terms'], 'amount')}; value={v['total']} is "
        "{added(v['terms'], 'amount')}; armor bought={a['bought']} most={a['maximum']} "
        "placed={a['placed']} is {added(a['locations'], 'points')}; heat={h['weapons']} "
        "against {h['dissipation']}\")\n",
        json);
}

}  // namespace test_support

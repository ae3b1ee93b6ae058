#pragma once
// CSV and JSON read back by readers of their own (python3's csv and json modules), so a
// test sees what a spreadsheet or a script would make of what the program wrote.

#include <string>

namespace test_support {

// Each record of `csv` as the csv module reads it, one line each as a JSON list of its
// fields: ["design", "tons"]. A reader's error is the text, beginning with "error:".
std::string csv_read_back(const std::string& csv);

// Each object of the JSON array `json` as the json module reads it, one line each, every
// member as key=value with the value as Python writes it (numbers bare, texts quoted):
// design='a.fdy'; tons=55. A reader's error is the text, beginning with "error:".
std::string json_read_back(const std::string& json);

// Each design of --explain's JSON `json` as the json module reads it, one line each: its
// name, then each section's total with its rows added up as a script adds them, in order
// (tons=50 is 18.5 + 31.5 left; cost=... is ...), the armor and the heat. A reader's error
// is the text, beginning with "error:".
std::string explain_read_back(const std::string& json);

}  // namespace test_support

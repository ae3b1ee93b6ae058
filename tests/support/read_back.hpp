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

}  // namespace test_support

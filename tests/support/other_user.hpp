#pragma once
// Permissions do not stop root, who runs these tests: what another user meets is tried in
// a child process that has become the user "nobody".

#include <functional>
#include <string>

namespace test_support {

constexpr unsigned nobody_id = 65534;

// Runs `work` as nobody in a child process and returns the text it returned; "child
// failed" when it could not become nobody or ended otherwise. Needs root.
std::string as_nobody(const std::function<std::string()>& work);

}  // namespace test_support

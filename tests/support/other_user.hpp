#pragma once
// Permissions do not stop root, who runs these tests: what another user meets is tried in
// a child process that has become the user "nobody".

#include <filesystem>
#include <functional>
#include <string>

namespace test_support {

constexpr unsigned nobody_id = 65534;

// Runs `work` as nobody in a child process and returns the text it returned; "child
// failed" when it could not become nobody or ended otherwise. Needs root.
std::string as_nobody(const std::function<std::string()>& work);

// The folder from which nobody can run foundry and recsheet with their data files beside
// them: the build folder when nobody can reach it, else a copy of those files made once in
// a temporary folder (a checkout in a private home or a mktemp folder). Empty when nobody
// can reach neither; `why` then says so.
std::filesystem::path programs_for_nobody(std::string* why);

}  // namespace test_support

#pragma once
// Runs the real program headless in a fresh folder per test, and reads what it wrote.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "support/temp_folder.h"

namespace app_test {

namespace fs = std::filesystem;

// Runs a shell command; returns its exit status and fills `err` with what it wrote to stderr.
inline int run_command(const std::string& command, std::string* err = nullptr, std::string* out = nullptr) {
    // One folder for the process's captured output, removed at exit.
    static const tapland::testing::TempFolder dir{"run"};
    static int counter = 0;
    fs::path e = dir / ("err" + std::to_string(++counter));
    fs::path o = dir / ("out" + std::to_string(counter));
    std::string cmd = command + " >" + o.string() + " 2>" + e.string();
    int status = std::system(cmd.c_str());
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    if (err) *err = slurp(e);
    if (out) *out = slurp(o);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the real program.
inline int run_tapland(const std::string& args, std::string* err = nullptr, std::string* out = nullptr) {
    return run_command(std::string(TAPLAND_BINARY) + " " + args, err, out);
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        temp_.emplace(::testing::UnitTest::GetInstance()->current_test_info()->name());
        dir_ = temp_->path();
    }
    void TearDown() override { temp_.reset(); }
    fs::path write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        std::ofstream(p) << text;
        return p;
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every line of a trace file.
    static std::vector<nlohmann::json> trace_lines(const fs::path& p) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(read(p));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::optional<tapland::testing::TempFolder> temp_;
    fs::path dir_;
};

}  // namespace app_test

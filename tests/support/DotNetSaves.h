#pragma once
// Builds the .NET interop program (SaveInterop.cs) with mcs and runs it with mono. Tests skip
// when either is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/RunProcess.h"

namespace iotest {

class DotNetSaves {
public:
    /// Compiles the program into `folder`; false (with the reason) when that is not possible.
    bool Build(const std::filesystem::path& folder, std::string& why) {
        if (!FindProgram("mcs") || !FindProgram("mono")) {
            why = "mono and mcs are not installed";
            return false;
        }
        // Named so that its assembly is the library the saves name by default.
        exe_ = folder / "Assembly-CSharp.exe";
        const std::filesystem::path source =
            std::filesystem::path(CARCOMBAT_SOURCE_DIR) / "tests/platform/io/interop/SaveInterop.cs";
        const std::filesystem::path log = folder / "mcs.log";
        if (RunProcess({"mcs", "-nologo", "-out:" + exe_.string(), source.string()}, {{}, log, log}) != 0) {
            why = "mcs failed: " + ReadText(log);
            return false;
        }
        return true;
    }

    /// "name=value" lines of the record in the file, as .NET reads it; the error text on failure.
    std::string Read(const std::filesystem::path& file, const std::filesystem::path& scratch) const {
        const std::filesystem::path out = scratch / "read.out";
        const std::filesystem::path err = scratch / "read.err";
        const int status = RunProcess({"mono", exe_.string(), "read", file.string()}, {{}, out, err});
        return status == 0 ? ReadText(out) : "failed: " + ReadText(err);
    }

    /// Writes the sample player ("write-player") or resume ("write-game") record with .NET.
    bool Write(const std::string& command, const std::filesystem::path& file) const {
        return RunProcess({"mono", exe_.string(), command, file.string()}) == 0;
    }

private:
    std::filesystem::path exe_;
};

}  // namespace iotest

/// Builds `saves` in `folder` or skips the test.
#define IOTEST_BUILD_DOTNET_OR_SKIP(saves, folder)                \
    do {                                                          \
        std::string why_;                                         \
        if (!(saves).Build((folder), why_)) GTEST_SKIP() << why_; \
    } while (false)

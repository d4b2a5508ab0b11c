// SPDX-License-Identifier: GPL-3.0-or-later
// The answers CSV that study-table sheet writes holds, value for value, the
// core's characteristics of the parameters it lists, and those parameters
// are the exercise generator's.
#include "core/characteristics.h"
#include "core/exercise.h"
#include "core/floaterror.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace asserv {
namespace {

// Runs the study-table program as a separate process to write an exercise sheet with its answers,
// then recomputes each CSV row with the core and compares. The parameters must equal those of
// makeExercise(), and the answers must equal the characteristics computed from the parameters as
// read back. The comparisons are exact, so the printed text has to carry enough digits to restore
// each long double.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream s(line);
    std::string f;
    while (std::getline(s, f, ',')) out.push_back(f);
    if (!line.empty() && line.back() == ',') out.emplace_back();
    return out;
}

// An empty or partly numeric field is reported as a test failure instead of throwing, so the
// remaining columns are still compared.
long double value(const std::string& text)
{
    EXPECT_FALSE(text.empty());
    char* end = nullptr;
    const long double v = std::strtold(text.c_str(), &end);
    EXPECT_EQ(*end, '\0') << text;
    return v;
}

TEST(SheetAnswersCsv, EqualsTheCoreValueForValue)
{
    // The process id keeps test processes running at the same time out of each other's files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sheetcsv_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string csv = (dir / "a.csv").string();
    const std::string command = std::string(STUDY_TABLE) + " sheet --study both --from 9900 --count 100 --output " +
                                (dir / "s.pdf").string() + " --answers-csv " + csv;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream in(csv);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "exercise,study,gain,tau,damping,omega0,setpoint,unit,final,t63,tr5,d1,t1,pseudo_period");
    int rows = 0;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = fields(line);
        ASSERT_EQ(f.size(), 14u) << line;
        const int n = std::stoi(f[0]);
        // Each exercise takes two rows, first order then second: row 5 is the second order of
        // exercise 9902.
        EXPECT_EQ(n, 9900 + rows / 2) << line;
        const StudyOrder study = f[1] == "first" ? StudyOrder::first : StudyOrder::second;
        EXPECT_EQ(f[1], rows % 2 == 0 ? "first" : "second") << line;
        const Exercise e = makeExercise(study, n);
        const long double gain = value(f[2]), setpoint = value(f[6]);
        EXPECT_EQ(gain, e.gain) << line;
        EXPECT_EQ(setpoint, e.setpoint) << line;
        if (study == StudyOrder::first) {
            const long double tau = value(f[3]);
            EXPECT_EQ(tau, e.tau) << line;
            EXPECT_EQ(f[4], "");
            EXPECT_EQ(f[5], "");
            EXPECT_EQ(f[7], "tr/mn");
            // Computed from the values in the file, not from e, so the answers are tied to the
            // parameters printed beside them.
            const FirstOrderCharacteristics c = firstOrderCharacteristics(gain, divide(1, tau), setpoint);
            EXPECT_EQ(value(f[8]), c.finalValue) << line;
            EXPECT_EQ(value(f[9]), *c.t63) << line;
            EXPECT_EQ(value(f[10]), *c.tr5) << line;
            // The joined text is empty only if all three second-order columns are.
            EXPECT_EQ(f[11] + f[12] + f[13], "") << line;
        } else {
            const long double damping = value(f[4]), omega0 = value(f[5]);
            EXPECT_EQ(damping, e.damping) << line;
            EXPECT_EQ(omega0, e.omega0) << line;
            EXPECT_EQ(f[3], "");
            EXPECT_EQ(f[7], "degrés");
            const SecondOrderCharacteristics c = secondOrderCharacteristics(gain, damping, omega0, setpoint);
            EXPECT_EQ(value(f[8]), c.finalValue) << line;
            EXPECT_EQ(f[9], "") << line;
            EXPECT_EQ(value(f[10]), *c.tr5) << line;
            EXPECT_EQ(value(f[11]), *c.d1) << line;
            EXPECT_EQ(value(f[12]), *c.t1) << line;
            EXPECT_EQ(value(f[13]), c.pseudoPeriod) << line;
        }
        ++rows;
    }
    // 100 exercises for two studies; a file cut short would otherwise pass, since the loop just
    // ends.
    EXPECT_EQ(rows, 200);
    // A failed ASSERT returns before this line and leaves the files in place.
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace asserv

// SPDX-License-Identifier: GPL-3.0-or-later
// study-table identify, run as the teachers run it: on recordings this test
// writes itself (a first order, a second order, a step up then down, with
// seeded noise and an offset), its table, its steps and its refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
};

class IdentifyCli : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = fs::temp_directory_path() / ("identify_cli_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    static std::string path(const std::string& name) { return (dir_ / name).string(); }

    static std::string read(const fs::path& p)
    {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs study-table with the arguments (already quoted where needed),
    // in French unless the arguments say otherwise.
    static Outcome run(const std::string& args)
    {
        const std::string out = path("stdout"), err = path("stderr");
        const std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=fr_FR.UTF-8 " + std::string(STUDY_TABLE) +
                                    " " + args + " >" + out + " 2>" + err;
        const int raw = std::system(command.c_str());
        Outcome r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = read(out);
        r.err = read(err);
        return r;
    }

    static fs::path dir_;
};

fs::path IdentifyCli::dir_;

// A recording: time, input, output columns (the input may be left out),
// comma-separated with a header, the input stepping between levels at
// the given times, the output the sum of each step's response.
struct Process {
    std::function<double(double)> unit; // unit step response, 0 before 0
    double gain = 2, offset = 2.5, noise = 0.02;
};

std::string writeRecording(const std::string& file, const Process& p, std::vector<std::pair<double, double>> inputSteps,
                           bool withInput, double tEnd = 12, int n = 2000, double inputStart = 0, std::string header = {})
{
    std::mt19937 engine(17);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::ofstream out(file);
    if (header.empty()) header = withInput ? "temps,consigne,mesure" : "temps,mesure";
    out << header << '\n';
    char line[128];
    for (int i = 0; i < n; ++i) {
        const double t = tEnd * i / (n - 1);
        double u = inputStart, y = p.offset;
        for (const auto& [at, height] : inputSteps) {
            if (t >= at) u += height;
            y += p.gain * height * p.unit(t - at);
        }
        y += p.noise * normal(engine);
        if (withInput)
            std::snprintf(line, sizeof line, "%.17g,%.17g,%.17g\n", t, u, y);
        else
            std::snprintf(line, sizeof line, "%.17g,%.17g\n", t, y);
        out << line;
    }
    return file;
}

double firstOrder(double s) { return s > 0 ? 1 - std::exp(-s / 1.2) : 0; }

double secondOrder(double s)
{
    const double z = 0.3, w = 3, wd = w * std::sqrt(1 - z * z);
    return s > 0 ? 1 - std::exp(-z * w * s) * (std::cos(wd * s) + z / std::sqrt(1 - z * z) * std::sin(wd * s)) : 0;
}

double strejc3(double s)
{
    const double x = (s - 0.1) / 0.5;
    return x > 0 ? 1 - std::exp(-x) * (1 + x + x * x / 2) : 0;
}

// The table printed: parameter → (value, low, high, unit, status) as
// written, a field in double quotes read without them.
struct Row {
    std::string value, low, high, unit, status;
};

std::vector<std::string> csvFields(const std::string& line)
{
    std::vector<std::string> f(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            f.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            f.emplace_back();
        } else {
            f.back() += c;
        }
    }
    return f;
}

std::map<std::string, Row> table(const std::string& out)
{
    std::map<std::string, Row> rows;
    std::stringstream s(out);
    std::string line;
    std::getline(s, line);
    EXPECT_EQ(line, "parameter,value,low95,high95,unit,status");
    while (std::getline(s, line)) {
        std::vector<std::string> f = csvFields(line);
        EXPECT_EQ(f.size(), 6u) << line;
        f.resize(6);
        rows[f[0]] = {f[1], f[2], f[3], f[4], f[5]};
    }
    return rows;
}

// A number as the tool writes it: "." and 21 significant digits, that is
// the text %.21Lg gives for the value read back.
double number(const std::string& text)
{
    char* end = nullptr;
    const long double v = std::strtold(text.c_str(), &end);
    EXPECT_TRUE(!text.empty() && *end == '\0') << "'" << text << "'";
    char again[64];
    std::snprintf(again, sizeof again, "%.21Lg", v);
    EXPECT_EQ(text, again);
    return static_cast<double>(v);
}

void expectNear(const std::map<std::string, Row>& rows, const std::string& key, double truth, double relative)
{
    ASSERT_TRUE(rows.count(key)) << key;
    EXPECT_NEAR(number(rows.at(key).value), truth, relative * std::fabs(truth)) << key;
}

TEST_F(IdentifyCli, LeastSquaresOnARecordingWithItsInput)
{
    const std::string file = writeRecording(path("first.csv"), {firstOrder}, {{1.3, 1.5}}, true);
    const Outcome r = run("identify " + file + " --input 2");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = table(r.out);
    expectNear(rows, "gain", 2, 0.02);
    expectNear(rows, "tau", 1.2, 0.02);
    expectNear(rows, "baseline", 2.5, 0.02);
    expectNear(rows, "final", 5.5, 0.02);
    expectNear(rows, "t0", 1.3, 0.01);
    // The intervals hold the value; t0, read on the input, has none.
    for (const char* key : {"gain", "tau", "baseline", "final"}) {
        const Row& row = rows.at(key);
        EXPECT_LT(number(row.low), number(row.value)) << key;
        EXPECT_GT(number(row.high), number(row.value)) << key;
    }
    EXPECT_EQ(rows.at("t0").low + rows.at("t0").high, "");
    EXPECT_EQ(rows.count("delay"), 0u);
}

TEST_F(IdentifyCli, EachModelAndMethod)
{
    struct Case {
        const char* name;
        std::function<double(double)> unit;
        std::string options;
        std::map<std::string, double> expected; // relative tolerance 2 % (least squares) or 6 % (graphical)
        bool graphical;
    };
    const Case cases[] = {
        {"first_graphical", firstOrder, "--method graphical", {{"gain", 2}, {"tau", 1.2}}, true},
        {"second_least_squares", secondOrder, "--model second", {{"gain", 2}, {"damping", 0.3}, {"omega0", 3}}, false},
        {"second_graphical", secondOrder, "--model second --method graphical", {{"damping", 0.3}, {"omega0", 3}}, true},
        {"strejc", strejc3, "--model strejc", {{"gain", 2}, {"tau", 0.5}, {"order", 3}}, false},
        {"first_delay", [](double s) { return firstOrder(s - 0.6); }, "--model first-delay", {{"tau", 1.2}, {"delay", 0.6}}, false},
        {"integrator", [](double s) { return s > 0 ? 0.4 * (s - 0.5 * (1 - std::exp(-s / 0.5))) : 0; }, "--model integrator",
         {{"gain", 0.8}, {"tau", 0.5}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = writeRecording(path(std::string(c.name) + ".csv"), {c.unit}, {{1.3, 1.5}}, true, 12, 3000);
        const Outcome r = run("identify " + file + " --input 2 " + c.options);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto rows = table(r.out);
        for (const auto& [key, truth] : c.expected) expectNear(rows, key, truth, c.graphical ? 0.06 : 0.02);
        if (std::string(c.name) == "strejc") { // a short delay, to 2 % of τ
            ASSERT_TRUE(rows.count("delay"));
            EXPECT_NEAR(number(rows.at("delay").value), 0.1, 0.02 * 0.5);
        }
        for (const auto& [key, row] : rows)
            EXPECT_EQ(row.low.empty(), c.graphical || key == "t0" || key == "order") << key;
    }
}

// Without an input column: the first and last numeric columns, the step
// found on the output, its height typed, its instant fitted.
TEST_F(IdentifyCli, WithoutAnInputColumn)
{
    const std::string file = writeRecording(path("noinput.csv"), {firstOrder}, {{1.3, 1.5}}, false);
    Outcome r = run("identify " + file + " --input-step 1.5");
    ASSERT_EQ(r.status, 0) << r.err;
    auto rows = table(r.out);
    expectNear(rows, "gain", 2, 0.02);
    expectNear(rows, "tau", 1.2, 0.02);
    expectNear(rows, "t0", 1.3, 0.02);
    EXPECT_FALSE(rows.at("t0").low.empty());
    // Without the height, the gain is Δy for a unit step.
    r = run("identify " + file);
    ASSERT_EQ(r.status, 0) << r.err;
    rows = table(r.out);
    expectNear(rows, "gain", 3, 0.02);
    // A model with a delay: the delay cannot be told from the step instant,
    // it is counted in t0 (the start of the response), and said.
    const std::string delayed = writeRecording(path("noinput-delay.csv"), {[](double s) { return firstOrder(s - 0.6); }},
                                               {{1.3, 1.5}}, false);
    r = run("identify " + delayed + " --input-step 1.5 --model first-delay");
    ASSERT_EQ(r.status, 0) << r.err;
    rows = table(r.out);
    EXPECT_EQ(rows.at("delay").value, "0");
    EXPECT_EQ(rows.at("delay").low, "");
    expectNear(rows, "t0", 1.9, 0.02);
    EXPECT_NE(r.err.find("study-table: attention : sans colonne d'entrée, l'instant de l'échelon et le retard ne se distinguent "
                         "pas : le retard est compté dans t0"),
              std::string::npos)
        << r.err;
}

// The gain's unit from the columns' units: output per input with both,
// none for a column without one, the output's per input unit for a typed
// step; the levels in the output's unit, the times in seconds.
TEST_F(IdentifyCli, UnitsOfTheColumns)
{
    struct Case {
        const char* name;
        std::string header;
        bool withInput;
        std::string gain, final;
    };
    const Case cases[] = {
        {"both_units", "temps (s),consigne (V),vitesse (tr/min)", true, "tr/min/V", "tr/min"},
        {"input_without_unit", "temps (s),consigne,vitesse (tr/min)", true, "", "tr/min"},
        {"no_units", "temps,consigne,mesure", true, "", ""},
        {"typed_step", "temps (s),vitesse (tr/min)", false, "tr/min par unité d'entrée", "tr/min"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file =
            writeRecording(path(std::string(c.name) + ".csv"), {firstOrder, 153.5, 40, 0.5}, {{1.3, 2}}, c.withInput, 12, 2000, 0, c.header);
        const Outcome r = run("identify " + file + (c.withInput ? " --input 2" : " --input-step 2"));
        ASSERT_EQ(r.status, 0) << r.err;
        const auto rows = table(r.out);
        expectNear(rows, "gain", 153.5, 0.02);
        EXPECT_EQ(rows.at("gain").unit, c.gain);
        EXPECT_EQ(rows.at("final").unit, c.final);
        EXPECT_EQ(rows.at("baseline").unit, c.final);
        EXPECT_EQ(rows.at("tau").unit, "s");
        EXPECT_EQ(rows.at("t0").unit, "s");
    }
}

// A value the fit cannot stand behind has no number: a delay that comes
// out negative (the input column's step after the response has started)
// is said in words in the table and on the error stream.
TEST_F(IdentifyCli, AValueNotIdentifiedIsSaidInWords)
{
    const std::string file =
        writeRecording(path("early.csv"), {[](double s) { return firstOrder(s + 0.4); }}, {{1.7, 1.5}}, true, 12, 3000);
    for (const char* method : {"least-squares", "graphical"}) {
        SCOPED_TRACE(method);
        const Outcome r = run("identify " + file + " --input 2 --model first-delay --method " + method);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto rows = table(r.out);
        const Row& delay = rows.at("delay");
        EXPECT_EQ(delay.value + delay.low + delay.high, "");
        EXPECT_EQ(delay.status, "non identifié (négatif)");
        EXPECT_NE(r.err.find("study-table: attention : Retard non identifié : la valeur trouvée est négative"), std::string::npos)
            << r.err;
        // The others stand.
        expectNear(rows, "tau", 1.2, 0.06);
        EXPECT_EQ(rows.at("tau").status, "");
    }
}

// Without --input, the column named as the command is the input: the
// step's instant read on it (no interval), its height too; with a typed
// step, no input column.
TEST_F(IdentifyCli, TheInputNamedAsTheCommandWithoutOption)
{
    const std::string file = writeRecording(path("named.csv"), {firstOrder}, {{1.3, 1.5}}, true);
    Outcome r = run("identify " + file);
    ASSERT_EQ(r.status, 0) << r.err;
    auto rows = table(r.out);
    expectNear(rows, "gain", 2, 0.02);
    expectNear(rows, "tau", 1.2, 0.02);
    expectNear(rows, "t0", 1.3, 0.01);
    EXPECT_EQ(rows.at("t0").low + rows.at("t0").high, "");
    r = run("identify " + file + " --input-step 3");
    ASSERT_EQ(r.status, 0) << r.err;
    rows = table(r.out);
    expectNear(rows, "gain", 1, 0.02);
    EXPECT_FALSE(rows.at("t0").low.empty());
}

// A microcontroller's log of millis() without unit, a line every 19 to
// 21 ms from 12034 ms, a first order of τ = 1.5 s stepped at 14 s, the
// output an ADC's whole numbers: the time read in milliseconds, said on
// the error stream.
TEST_F(IdentifyCli, MillisecondCountReadInMilliseconds)
{
    const std::string file = path("arduino.csv");
    {
        std::ofstream out(file);
        out << "t,y\n";
        long t = 12034;
        for (int i = 0; i < 600; ++i) {
            const double s = (static_cast<double>(t) - 14000) / 1500;
            out << t << ',' << std::lround(1200 + (s > 0 ? 2000 * (1 - std::exp(-s)) : 0)) << '\n';
            t += 19 + (i * 7) % 3;
        }
    }
    Outcome r = run("identify " + file);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = table(r.out);
    expectNear(rows, "tau", 1.5, 0.02);
    expectNear(rows, "t0", 14, 0.002);
    expectNear(rows, "gain", 2000, 0.01);
    EXPECT_NE(r.err.find("study-table: remarque : Temps de la colonne 1 sans unité, en nombres entiers à partir de 12034 : lu en "
                         "millisecondes"),
              std::string::npos)
        << r.err;
    r = run("--lang en identify " + file + " --segments");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("study-table: note: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("milliseconds"), std::string::npos) << r.err;
}

// A step up at 2 s then down at 14 s: --segments lists both, --step 2
// identifies the second.
TEST_F(IdentifyCli, SegmentsAndTheStepPicked)
{
    const std::string file = writeRecording(path("twosteps.csv"), {firstOrder, 2, 2.5, 0.02}, {{2, 1.5}, {14, -1.0}}, true, 26, 4000, 0.5);
    Outcome r = run("identify " + file + " --time 1 --output 3 --input 2 --segments");
    ASSERT_EQ(r.status, 0) << r.err;
    std::stringstream s(r.out);
    std::string line;
    std::vector<std::vector<double>> steps;
    std::getline(s, line);
    EXPECT_EQ(line, "step,t0,input_before,input_after");
    while (std::getline(s, line)) {
        std::vector<double> f;
        std::stringstream ls(line);
        std::string field;
        while (std::getline(ls, field, ',')) f.push_back(number(field));
        steps.push_back(f);
    }
    ASSERT_EQ(steps.size(), 2u) << r.out;
    EXPECT_EQ(steps[0][0], 1);
    EXPECT_NEAR(steps[0][1], 2, 0.01);
    EXPECT_NEAR(steps[0][2], 0.5, 1e-9);
    EXPECT_NEAR(steps[0][3], 2, 1e-9);
    EXPECT_EQ(steps[1][0], 2);
    EXPECT_NEAR(steps[1][1], 14, 0.01);
    EXPECT_NEAR(steps[1][2], 2, 1e-9);
    EXPECT_NEAR(steps[1][3], 1, 1e-9);

    r = run("identify " + file + " --input 2 --step 2");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = table(r.out);
    expectNear(rows, "t0", 14, 0.001);
    expectNear(rows, "gain", 2, 0.02);
    expectNear(rows, "tau", 1.2, 0.02);
    expectNear(rows, "baseline", 5.5, 0.01);
    expectNear(rows, "final", 3.5, 0.01);
}

// The warnings go to the error stream, the table still to the output.
TEST_F(IdentifyCli, WarningsOnTheErrorStream)
{
    const std::string file = writeRecording(path("short.csv"), {firstOrder}, {{1.3, 1.5}}, true, 1.3 + 1.5 * 1.2);
    Outcome r = run("identify " + file + " --input 2");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("tau,"), std::string::npos);
    EXPECT_NE(r.err.find("study-table: attention : Le palier enregistré après l'échelon est plus court"), std::string::npos) << r.err;
    r = run("--lang en identify " + file + " --input 2");
    EXPECT_NE(r.err.find("study-table: warning: "), std::string::npos) << r.err;
    // A long recording: no warning.
    const std::string good = writeRecording(path("long.csv"), {firstOrder}, {{1.3, 1.5}}, true);
    r = run("identify " + good + " --input 2");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

// Arguments and files it cannot use: status 2, a message naming what is
// wrong, nothing on the output.
TEST_F(IdentifyCli, Refusals)
{
    const std::string file = writeRecording(path("refusals.csv"), {firstOrder}, {{1.3, 1.5}}, true);
    {
        std::ofstream(path("words.csv")) << "temps;mesure\nun;deux\ntrois;quatre\n";
        std::ofstream(path("flat.csv")) << [] {
            std::string s = "t,y\n";
            for (int i = 0; i < 100; ++i) s += std::to_string(i) + ",3\n";
            return s;
        }();
        std::ofstream(path("few.csv")) << "t;y\n0;0\n1;1\n2;4\n3;9\n4;16\n5;25\n";
        // The header, then line 14 goes back in time.
        std::ofstream(path("back.csv")) << [] {
            std::string s = "t;y\n";
            for (int i = 0; i < 30; ++i) s += std::to_string(i == 12 ? 3 : i) + ";1\n";
            return s;
        }();
    }
    struct Case {
        const char* name;
        std::string args;
        std::string message; // part of the error stream
    };
    const Case cases[] = {
        {"no_file", "identify", "fichier de l'enregistrement manquant"},
        {"two_files", "identify " + file + " " + file, "un seul fichier"},
        {"missing_file", "identify " + path("absent.csv"), path("absent.csv")},
        {"no_numbers", "identify " + path("words.csv"), path("words.csv") + " : Aucune colonne de nombres"},
        {"six_points", "identify " + path("few.csv"), path("few.csv") + " : Trop peu de points lisibles (6)"},
        {"time_goes_back", "identify " + path("back.csv"), path("back.csv") + " : Le temps ne croît pas à la ligne 14 (colonne 1)"},
        {"no_change", "identify " + path("flat.csv"), "la sortie ne varie pas"},
        {"unknown_option", "identify " + file + " --gain 2", "option inconnue « --gain »"},
        {"option_twice", "identify " + file + " --step 1 --step 1", "option --step donnée deux fois"},
        {"value_missing", "identify " + file + " --model", "option --model : valeur manquante"},
        {"unknown_model", "identify " + file + " --model third", "« third »"},
        {"unknown_method", "identify " + file + " --method guess", "« guess »"},
        {"step_zero", "identify " + file + " --step 0", "option --step"},
        {"step_beyond", "identify " + file + " --input 2 --step 3", "pas d'échelon n° 3"},
        {"column_not_a_number", "identify " + file + " --time un", "option --time"},
        {"column_beyond", "identify " + file + " --output 9", path("refusals.csv") + " : La colonne 9 n'existe pas"},
        {"input_step_with_input", "identify " + file + " --input 2 --input-step 2", "--input-step"},
        {"input_step_zero", "identify " + file + " --input-step 0", "--input-step"},
        {"input_step_not_a_number", "identify " + file + " --input-step 1,5", "« 1,5 »"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("study-table: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // In English on request.
    const Outcome r = run("--lang en identify " + file + " --model third");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("unknown"), std::string::npos) << r.err;
}

TEST_F(IdentifyCli, Help)
{
    Outcome r = run("identify --help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Utilisation : study-table identify FICHIER", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
    r = run("--help");
    EXPECT_NE(r.out.find("study-table identify FICHIER"), std::string::npos);
    r = run("--lang en identify --help");
    EXPECT_EQ(r.out.rfind("Usage: study-table identify FILE", 0), 0u) << r.out;
}

} // namespace

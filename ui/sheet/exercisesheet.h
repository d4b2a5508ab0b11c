// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exercise sheets for teachers: an A4 PDF with two exercises a page, each
// curve printed on a millimetre grid for reading by hand; its answer key as
// a PDF of its own; and the answers as CSV, one row per exercise. The
// exercises are those of the program's exercise window, number for number.
// Needs a QGuiApplication (fonts); no widget.
#include "core/exercise.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace asserv::sheet {

enum class StudyChoice { first, second, both };

inline constexpr int kMaxSheetCount = 200;

// Exercises from..from + count - 1 of the chosen study; with both, exercise
// N of the first order then exercise N of the second, for each N.
std::vector<Exercise> sheetExercises(StudyChoice choice, int from, int count);

// Why a selection cannot make a sheet, in French; none when it can.
std::optional<QString> checkSelection(int from, int count);

// The documents, whole, in memory.
QByteArray sheetPdf(const std::vector<Exercise>& exercises);
QByteArray answerKeyPdf(const std::vector<Exercise>& exercises);
// Columns exercise,study,gain,tau,damping,omega0,setpoint,unit,final,t63,
// tr5,d1,t1,pseudo_period; numbers with "." and 21 significant digits, an
// empty field where a value does not apply to the study.
QByteArray answersCsv(const std::vector<Exercise>& exercises);

// Writes bytes to path whole or not at all (QSaveFile). Returns the French
// message naming the file on failure.
std::optional<QString> saveWhole(const QString& path, const QByteArray& bytes);

// Why path cannot be written (its folder is missing, not a folder or not
// writable, or the path is a folder), in French with the file's name;
// none when it looks writable. Checked before anything is written.
std::optional<QString> checkWritable(const QString& path);

} // namespace asserv::sheet

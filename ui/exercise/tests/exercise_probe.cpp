// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the exercise window of one study alone, for the accessibility test
// and for screenshots: exercise_probe first|second [number [answers...]].
// With answers, types them into the fields in order and checks them.
#include "ui/exercise/exercisewindow.h"

#include <QApplication>
#include <QLineEdit>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto study = args.value(1) == QStringLiteral("second") ? asserv::StudyOrder::second
                                                                 : asserv::StudyOrder::first;
    asserv::ExerciseWindow window(study);
    if (args.size() > 2) window.showExercise(args.at(2).toInt());
    const std::vector<asserv::Quantity> asked = asserv::questions(study);
    for (int i = 3; i < args.size() && i - 3 < static_cast<int>(asked.size()); ++i)
        window.answerField(asked[static_cast<std::size_t>(i - 3)])->setText(args.at(i));
    window.show();
    if (args.size() > 3) window.check();
    return app.exec();
}

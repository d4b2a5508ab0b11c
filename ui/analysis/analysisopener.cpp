// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/analysis/analysisopener.h"

namespace asserv {

// Passes the base class a factory that captures the study by reference, so the study must outlive
// this opener; order, parent pointer and separator are copied.
AnalysisOpener::AnalysisOpener(QAbstractButton* button, const Study& study, StudyOrder order, QWidget* windowParent,
                               QChar decimalPoint)
    : WindowOpener(button, [&study, order, windowParent, decimalPoint] {
          return new AnalysisWindow(study, order, windowParent, decimalPoint);
      })
{
}

void AnalysisOpener::parametersChanged()
{
    if (window()) window()->refresh();
}

} // namespace asserv

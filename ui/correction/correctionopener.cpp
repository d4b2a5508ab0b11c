// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/correction/correctionopener.h"

namespace asserv {

// Gives WindowOpener the button and a function that builds the window. The study is held by
// reference, so it must outlive the opener; parameter changes reach only a window already built.
CorrectionOpener::CorrectionOpener(QAbstractButton* button, const Study& study, StudyOrder order,
                                   QWidget* windowParent, QChar decimalPoint)
    : WindowOpener(button, [&study, order, windowParent, decimalPoint] {
          return new CorrectionWindow(study, order, windowParent, decimalPoint);
      })
{
}

void CorrectionOpener::parametersChanged()
{
    if (window()) window()->parametersChanged();
}

} // namespace asserv

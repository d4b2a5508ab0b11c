// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/correction/correctionopener.h"

#include <QAbstractButton>

namespace asserv {

CorrectionOpener::CorrectionOpener(QAbstractButton* button, const Study& study, StudyOrder order,
                                   QWidget* windowParent, QChar decimalPoint)
    : QObject(button), study_(study), order_(order), windowParent_(windowParent), decimalPoint_(decimalPoint)
{
    connect(button, &QAbstractButton::clicked, this, &CorrectionOpener::open);
}

void CorrectionOpener::open()
{
    if (!window_) window_ = new CorrectionWindow(study_, order_, windowParent_, decimalPoint_);
    window_->open();
}

void CorrectionOpener::parametersChanged()
{
    if (window_) window_->parametersChanged();
}

} // namespace asserv

// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the decimal separator the program reads from the regional settings.
#include "ui/application.h"

#include <iostream>

int main()
{
    std::cout << asserv::AsservApplication::regionalDecimalSeparator() << '\n';
    return 0;
}

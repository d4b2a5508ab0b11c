// study-table: prints the response run of a study as CSV.
#include "tools/study-table/studytable.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return asserv::runStudyTable(args, std::cout, std::cerr);
}

// tivaro-lha: the small LHA archiver that Tivaro saves and opens its projects with.
//   tivaro-lha a ARCHIVE FILE...   adds the files to the archive under their own names
//   tivaro-lha x ARCHIVE [DIR]     extracts the archive's files into DIR (default: here)

#include <cstdio>
#include <string>
#include <vector>

#include "platform/sys/lha_archive.h"

namespace {

int usage()
{
    std::fputs("usage: tivaro-lha a ARCHIVE FILE...\n"
               "       tivaro-lha x ARCHIVE [DIR]\n",
               stderr);
    return 2;
}

int report(const tivaro::Status& status)
{
    if (!status) {
        std::fprintf(stderr, "tivaro-lha: %s\n", status.message.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 3 && args[0] == "a") {
        return report(tivaro::add_to_lha_archive(args[1], {args.begin() + 2, args.end()}));
    }
    if ((args.size() == 2 || args.size() == 3) && args[0] == "x") {
        std::string folder = args.size() == 3 ? args[2] : ".";
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        return report(tivaro::extract_lha_archive(args[1], folder));
    }
    return usage();
}

/*
 * Reads the command line, installs the host services where they are built in, and runs the desktop
 * host; bad options end with code 2, a help request with 0.
 */
#include <cstdio>

#include "host/DesktopHost.h"
#include "host/HostOptions.h"
#ifdef CV_HOST_SERVICES
#include "host/setup/HostServices.h"
#endif

int main(int argc, char* argv[]) {
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), hostUsage(argv[0]).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", hostUsage(argv[0]).c_str());
        return 0;
    }
#ifdef CV_HOST_SERVICES
    installHostServices(options);
#endif
    return DesktopHost(options).run();
}

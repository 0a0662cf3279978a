/*
 * Finds a display for window tests or starts a virtual X server as a child process. The child
 * reports its display number through a pipe, and the parent waits for it before setting $DISPLAY.
 * The pid is kept in g_server, which Stop uses at exit to end and reap the child.
 */
#include "tests/render/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>

namespace engine::test {

namespace {

// Greater than zero only while a server started here is running.
pid_t g_server = -1;

bool FindXvfb() {
    return std::system("command -v Xvfb >/dev/null 2>&1") == 0;
}

}  // namespace

bool XvfbServer::EnsureDisplay(std::string* reason) {
    // A real X window: without this SDL quietly falls back to its offscreen driver.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    if (g_server > 0) return true;
    if (!FindXvfb()) {
        *reason = "no $DISPLAY and no Xvfb installed (apt-get install xvfb)";
        return false;
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        *reason = "cannot create a pipe for Xvfb";
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // Never outlive the test, even when it crashes.
        close(pipeFds[0]);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        const std::string fd = std::to_string(pipeFds[1]);
        // -displayfd picks a free display number and writes it to the pipe once ready.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // Reached only if execlp failed. _exit skips the exit handlers and buffers inherited from
        // the parent.
        _exit(127);
    }
    // The parent must drop its write end, or a child that dies early would never show up as end of
    // file on the pipe.
    close(pipeFds[1]);
    if (child < 0) {
        close(pipeFds[0]);
        *reason = "cannot start Xvfb";
        return false;
    }
    std::string number;
    pollfd waitFor{pipeFds[0], POLLIN, 0};
    // The 10 seconds apply to each byte, not to the whole wait. End of file or a newline also ends
    // the loop.
    while (poll(&waitFor, 1, 10000) > 0) {
        char c = 0;
        if (read(pipeFds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(pipeFds[0]);
    if (number.empty()) {
        kill(child, SIGTERM);
        // Reaps the child so that no zombie is left behind.
        waitpid(child, nullptr, 0);
        *reason = "Xvfb did not start";
        return false;
    }
    g_server = child;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    std::atexit(&XvfbServer::Stop);
    return true;
}

void XvfbServer::Stop() {
    if (g_server <= 0) return;
    kill(g_server, SIGTERM);
    waitpid(g_server, nullptr, 0);
    g_server = -1;
}

}  // namespace engine::test

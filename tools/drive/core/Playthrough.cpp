#include "drive/core/Playthrough.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "drive/core/Launch.h"
#include "engine/base/Files.h"

namespace drive {
namespace {

/// A number that the parent can still read after the child has died.
size_t& MakeSharedCounter() {
    void* page = mmap(nullptr, sizeof(size_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) throw std::bad_alloc();
    return *new (page) size_t(0);
}

/// Returns the child's status as waitpid gives it.
int RunInChild(const std::function<int()>& work) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::exit(work());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0) throw std::system_error(errno, std::generic_category(), "fork");
    return status;
}

}  // namespace

int Play(DriveOptions options) {
    const std::vector<ScriptLine> script = ReadScript(options.script);
    // A script written for a device of another language says so; the command line's choice still comes first.
    if (options.language.empty()) options.language = LanguageOf(options.script);
    const Files::Path scratch = Files::MakeTemporaryFolder();
    if (options.userFolder.empty()) options.userFolder = scratch / "user";
    // What the game saves for the player to pick up, as the capture scenes' pictures, stays out of the real desktop.
    const Files::Path desktop = scratch / "Desktop";
    (void)Files::CreateFolder(desktop);
    setenv("XDG_DESKTOP_DIR", desktop.c_str(), 1);
    if (options.outFolder.empty()) options.outFolder = Files::ProgramFolder() / "shots" / options.script.stem();
    const Launch::Plan plan{options, script, MakeSharedCounter(), scratch / "handover.json"};

    int status = 0;
    do {
        status = RunInChild([&] { return Launch::Play(plan); });
    } while (WIFEXITED(status) && WEXITSTATUS(status) == Launch::RESTARTING);

    if (status == 0) return EXIT_SUCCESS;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != Launch::FAILED) {
        fmt::print(stderr, "{}\n  the game crashed: {}\n  seed: {}\n", plan.DescribeLine(),
                   WIFEXITED(status) ? fmt::format("exit code {}", WEXITSTATUS(status)) : strsignal(WTERMSIG(status)),
                   options.seed);
    }
    return EXIT_FAILURE;
}

}  // namespace drive

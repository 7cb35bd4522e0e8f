// Saves on a real, small tmpfs that runs out of space at every point of a
// save: the next load gives exactly the previous save or exactly the new one,
// and a save that did not get its whole set down says so. The tmpfs is
// mounted in a child process's own mount namespace, so nothing is left
// mounted; where the machine allows no mount the test is skipped (the
// injected write failures of the integrity tests still run).
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "core/save/SaveTextWriter.h"
#include "save_fixture.h"

namespace fs = std::filesystem;

namespace {

// What the child found, passed back whole through a pipe.
struct Outcome {
    char skipped[160] = {};  // why no tmpfs could be mounted, else empty
    char fault[240] = {};    // the first wrong outcome, else empty
    int trials = 0;
    int failedSaves = 0;  // saves that ran out of space and said so
    int gaveOld = 0, gaveNew = 0;
};

std::shared_ptr<GameData> Version(int v) {
    auto g = std::make_shared<GameData>();
    g->firstLogin = 1;
    g->gameManagerSave->cash = 1000 * v;
    g->officeData->officeName = "Office " + std::to_string(v);
    // Enough cars that the yard's files take many pages: space runs out
    // inside each file in turn as the free space grows.
    for (int i = 0; i < 20 + 10 * v; ++i) {
        CarSaveData c;
        c.name = "Car " + std::to_string(v) + "-" + std::to_string(i);
        c.plateNumber = std::string(40, char('A' + i % 26));
        c.mileage = float(1000 * v + i);
        g->officeData->carsData.push_back(std::move(c));
    }
    g->userProgressData->userName = "Player " + std::to_string(v);
    g->timeSave->totalDay = v;
    g->taxSave->carTax = 10 * v;
    return g;
}

std::string Saved(int v) {
    auto g = Version(v);
    g->gameManagerSave->isDataCorrect = g->officeData->isDataCorrect = g->userProgressData->isDataCorrect = true;
    g->FillMissingParts();
    return save_text::Write(*g);
}

void Say(char* to, std::size_t size, const std::string& text) { std::snprintf(to, size, "%s", text.c_str()); }

void ClearFolder(const std::string& dir) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
}

// Takes all but `leave` bytes of the free space.
bool Fill(const std::string& path, long long leave) {
    struct statvfs s {};
    const std::string dir = fs::path(path).parent_path().string();
    if (::statvfs(dir.c_str(), &s) != 0) return false;
    const long long avail = (long long)s.f_bavail * (long long)s.f_frsize;
    const long long take = avail - leave;
    if (take <= 0) return true;
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    if (fd < 0) return false;
    const bool ok = ::posix_fallocate(fd, 0, take) == 0;
    ::close(fd);
    return ok;
}

bool WriteFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return ok;
}

// Without the right to make a mount namespace, a user namespace of our own
// (the forked child is single-threaded, as that needs) gives it.
bool OwnUserNamespace() {
    const unsigned uid = ::getuid(), gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    return WriteFile("/proc/self/setgroups", "deny") &&
           WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

Outcome RunOnTmpfs(const std::string& dir) {
    Outcome out;
    if (::unshare(CLONE_NEWNS) != 0 && !OwnUserNamespace()) {
        Say(out.skipped, sizeof out.skipped, std::string("no mount namespace: ") + std::strerror(errno));
        return out;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("carlot-full-disk", dir.c_str(), "tmpfs", 0, "size=1m,mode=0700") != 0) {
        Say(out.skipped, sizeof out.skipped, std::string("tmpfs not mountable: ") + std::strerror(errno));
        return out;
    }
    engine::Debug::SetEnabled(false);
    engine::Application::SetPersistentDataPath(dir);
    const std::string filler = dir + "/filler";
    const std::string before = Saved(1), after = Saved(2);
    int roomy = 0;
    for (long long leave = 0; roomy < 3 && leave < (1 << 20); leave += 4096) {
        ClearFolder(dir);
        SaveManager::ResetForTests();
        GameDataHandler::SetGameData(Version(1));
        if (!SaveManager::SaveSteamCloud()) {
            Say(out.fault, sizeof out.fault, "the first save failed on an empty tmpfs");
            return out;
        }
        if (!Fill(filler, leave)) {
            Say(out.fault, sizeof out.fault, std::string("could not fill the tmpfs: ") + std::strerror(errno));
            return out;
        }
        GameDataHandler::SetGameData(Version(2));
        const bool ok = SaveManager::SaveSteamCloud();
        std::error_code ec;
        fs::remove(filler, ec);
        ++out.trials;
        if (ok) ++roomy;
        if (!ok) ++out.failedSaves;
        for (int load = 0; load < 2; ++load) {
            SaveManager::ResetForTests();
            const std::string got = save_text::Write(*SaveManager::LoadSaveFiles().data);
            const std::string where = " with " + std::to_string(leave) + " bytes free, load " + std::to_string(load);
            if (got != before && got != after) {
                Say(out.fault, sizeof out.fault, "a load gave neither save" + where);
                return out;
            }
            if (ok && got != after) {
                Say(out.fault, sizeof out.fault, "the save said it was done but the load gave the previous one" + where);
                return out;
            }
            if (load == 0) (got == after ? out.gaveNew : out.gaveOld)++;
        }
    }
    return out;
}

}  // namespace

class SaveFullDisk : public SaveTest {};

TEST_F(SaveFullDisk, ARealFullDiskNeverMixesOrLosesTheSave) {
    const auto start = std::chrono::steady_clock::now();
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipefd[0]);
        const Outcome o = RunOnTmpfs(dir);
        const ssize_t n = ::write(pipefd[1], &o, sizeof o);
        ::_exit(n == ssize_t(sizeof o) ? 0 : 1);
    }
    ::close(pipefd[1]);
    Outcome o;
    std::size_t got = 0;
    pollfd p{pipefd[0], POLLIN, 0};
    // Bounded: a child that hangs is killed and the test fails.
    while (got < sizeof o && ::poll(&p, 1, 60000) > 0) {
        const ssize_t n = ::read(pipefd[0], reinterpret_cast<char*>(&o) + got, sizeof o - got);
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(pipefd[0]);
    if (got < sizeof o) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(got, sizeof o) << "the full-disk trials did not finish";
    if (o.skipped[0]) GTEST_SKIP() << o.skipped;
    EXPECT_STREQ(o.fault, "");
    EXPECT_GT(o.failedSaves, 10);
    EXPECT_GT(o.gaveOld, 0);
    EXPECT_GT(o.gaveNew, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ figures  ] tmpfs: %d trials, %d saves ran out of space and said so, loads gave %d previous and "
                "%d new, %.2f s\n",
                o.trials, o.failedSaves, o.gaveOld, o.gaveNew, seconds);
}

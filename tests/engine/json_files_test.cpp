#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"

using namespace engine;

namespace rec {
enum class Kind { A = 0, B = 1, C = 2 };
struct Inner {
    int x = 1;
    std::string label = "in";
};
CARLOT_JSON(Inner, x, label)
struct Outer {
    int count = 5;
    float ratio = 0.5f;
    Kind kind = Kind::B;
    Inner inner;
    std::vector<int> list{1, 2};
    std::optional<Inner> maybe;
    std::shared_ptr<Inner> ref;
};
CARLOT_JSON(Outer, count, ratio, kind, inner, list, maybe, ref)
}  // namespace rec

TEST(Json, WritesInDeclarationOrderWithEnumsAsNumbersAndNulls) {
    rec::Outer o;
    EXPECT_EQ(ToJson(o),
              R"({"count":5,"ratio":0.5,"kind":1,"inner":{"x":1,"label":"in"},"list":[1,2],"maybe":null,"ref":null})");
}

TEST(Json, OverwriteKeepsMissingIgnoresUnknown) {
    rec::Outer o;
    o.count = 9;
    o.inner.label = "kept";
    ASSERT_TRUE(FromJsonOverwrite(R"({"ratio":2,"inner":{"x":7},"unknown":true,"maybe":{"x":3}})", o));
    EXPECT_EQ(o.count, 9);
    EXPECT_FLOAT_EQ(o.ratio, 2);
    EXPECT_EQ(o.inner.x, 7);
    EXPECT_EQ(o.inner.label, "kept");
    ASSERT_TRUE(o.maybe.has_value());
    EXPECT_EQ(o.maybe->x, 3);
    EXPECT_EQ(o.maybe->label, "in");
}

TEST(Json, WrongTypesAndMalformedTextAreErrorsNotCrashes) {
    struct Case {
        const char* text;
    };
    for (Case c : {Case{R"({"count":"five"})"}, Case{R"({"inner":[1,2]})"}, Case{R"({"list":{"a":1}})"},
                   Case{R"({"count":)"}, Case{""}, Case{"[1,2,3]"}, Case{R"({"kind":null})"}}) {
        rec::Outer o;
        std::string err;
        EXPECT_FALSE(FromJsonOverwrite(c.text, o, &err)) << c.text;
        EXPECT_FALSE(err.empty()) << c.text;
    }
    auto parsed = FromJson<rec::Outer>(R"({"count":3})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->count, 3);
    EXPECT_EQ(parsed->inner.x, 1);
}

namespace {
std::string TempDir(const char* name) {
    auto p = std::filesystem::temp_directory_path() / (std::string("carlot_") + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}
}  // namespace

TEST(Files, ByteExactTextAndListing) {
    std::string dir = TempDir("files");
    std::string text = "plain \xEF\xBB\xBF inside, \r\n kept\0tail";
    ASSERT_TRUE(File::WriteAllText(dir + "/a.txt", text));
    EXPECT_EQ(File::ReadAllText(dir + "/a.txt").value(), text);
    ASSERT_TRUE(File::WriteAllTextAtomic(dir + "/b.png", "png"));
    EXPECT_EQ(Directory::GetFiles(dir, ".png"), (std::vector<std::string>{dir + "/b.png"}));
    EXPECT_FALSE(File::ReadAllText(dir + "/missing").has_value());
    EXPECT_TRUE(File::Delete(dir + "/a.txt"));
    EXPECT_FALSE(File::Exists(dir + "/a.txt"));
    std::filesystem::remove_all(dir);
}

// A child rewrites a file atomically in a loop and is killed at a random
// moment; the file must always hold one complete version.
TEST(Files, AtomicWriteSurvivesKillAtRandomPoints) {
    std::string dir = TempDir("atomic");
    std::string path = dir + "/save.dat";
    auto version = [](int n) { return std::string(20000 + n % 7, (char)('a' + n % 26)); };
    ASSERT_TRUE(File::WriteAllTextAtomic(path, version(0)));
    std::mt19937 rng(1234);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int trials = 0;
    for (; trials < 300 && std::chrono::steady_clock::now() < deadline; ++trials) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int n = 1;; ++n) File::WriteAllTextAtomic(path, version(n));
        }
        usleep(std::uniform_int_distribution<int>(50, 3000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        auto content = File::ReadAllText(path);
        ASSERT_TRUE(content.has_value());
        ASSERT_GE(content->size(), 20000u);
        char c = (*content)[0];
        ASSERT_EQ(content->find_first_not_of(c), std::string::npos) << "torn file after trial " << trials;
    }
    EXPECT_GE(trials, 100);
    std::filesystem::remove_all(dir);
}

// A write taken in steps: the target keeps its old bytes until the rename,
// and a staged file that fails or is dropped leaves no temporary behind.
TEST(Files, StagedWriteReplacesOnlyOnItsRename) {
    using Step = File::WriteStep;
    struct Case {
        const char* name;
        std::optional<Step> fault;  // the step that fails, as a full or failing disk would
        bool replace;               // Replace is called (else the staged file is dropped)
        bool staged, replaced;
    };
    const Case cases[] = {
        {"replaced", std::nullopt, true, true, true},
        {"dropped", std::nullopt, false, true, false},
        {"open fails", Step::Open, true, false, false},
        {"write fails", Step::Write, true, false, false},
        {"sync fails", Step::Sync, true, false, false},
        {"rename fails", Step::Rename, true, true, false},
    };
    for (const Case& c : cases) {
        std::string dir = TempDir("staged");
        const std::string path = dir + "/part.dat";
        ASSERT_TRUE(File::WriteAllTextAtomic(path, "old"));
        File::faultForTests = [&c](const std::string&, Step s) { return c.fault && *c.fault == s ? ENOSPC : 0; };
        {
            StagedFile staged = StagedFile::Stage(path, "new");
            EXPECT_EQ(staged.ok(), c.staged) << c.name;
            EXPECT_EQ(File::ReadAllText(path).value(), "old") << c.name;
            if (c.replace) {
                EXPECT_EQ(staged.Replace(), c.replaced) << c.name;
            }
        }
        File::faultForTests = nullptr;
        File::SyncFolder(dir);
        EXPECT_EQ(File::ReadAllText(path).value(), c.replaced ? "new" : "old") << c.name;
        EXPECT_EQ(Directory::GetFiles(dir), (std::vector<std::string>{path})) << c.name << ": a temporary is left";
        std::filesystem::remove_all(dir);
    }
}

TEST(Application, DataPathOverride) {
    std::string dir = TempDir("data");
    Application::SetPersistentDataPath(dir + "/nested");
    EXPECT_EQ(Application::persistentDataPath(), dir + "/nested");
    EXPECT_TRUE(Directory::Exists(dir + "/nested"));
    std::filesystem::remove_all(dir);
}

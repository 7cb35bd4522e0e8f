#pragma once
// The ways a file the game reads turns up damaged, and a thread with a small
// stack to read them on: a reader that recursed once per level of a
// 100 000-deep document would overflow it.
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace bad_files {

enum class Damage { Empty, Half, RandomBytes, NanText, WrongShape, HugeNumbers, DeepNesting, ClaimedHuge };

inline constexpr Damage kAll[] = {Damage::Empty,      Damage::Half,        Damage::RandomBytes, Damage::NanText,
                                  Damage::WrongShape, Damage::HugeNumbers, Damage::DeepNesting, Damage::ClaimedHuge};

inline const char* Name(Damage d) {
    switch (d) {
        case Damage::Empty: return "empty";
        case Damage::Half: return "half";
        case Damage::RandomBytes: return "random bytes";
        case Damage::NanText: return "NaN/Infinity text";
        case Damage::WrongShape: return "wrong shape";
        case Damage::HugeNumbers: return "huge numbers";
        case Damage::DeepNesting: return "nesting 100000 deep";
        case Damage::ClaimedHuge: return "2 GB claimed size";
    }
    return "?";
}

inline std::string Deep(int levels = 100000) { return std::string(levels, '[') + std::string(levels, ']'); }

// Members put in front of an object's first member.
inline std::string InsertFirst(std::string_view good, std::string_view members) {
    const auto brace = good.find('{');
    if (brace == std::string_view::npos) return "{" + std::string(members) + "\"x\":0}";
    return std::string(good.substr(0, brace + 1)) + std::string(members) + std::string(good.substr(brace + 1));
}

// The text of `good` damaged (ClaimedHuge is made by Write, over the text).
inline std::string Damaged(std::string_view good, Damage d) {
    switch (d) {
        case Damage::Empty: return "";
        case Damage::Half: return std::string(good.substr(0, good.size() / 2));
        case Damage::RandomBytes: {
            std::mt19937 rng(53);
            std::string out(4096, '\0');
            for (char& c : out) c = static_cast<char>(rng());
            return out;
        }
        case Damage::NanText: return InsertFirst(good, "\"nanValue\":NaN,\"infValue\":-Infinity,");
        case Damage::WrongShape: return "[1,\"two\",{\"three\":[3]}]";
        case Damage::HugeNumbers:
            return InsertFirst(good, "\"hugeValue\":1e308,\"negativeValue\":-1.7e308,\"longValue\":123456789012345678901234567890,");
        case Damage::DeepNesting: return InsertFirst(good, "\"deep\":" + Deep() + ",");
        case Damage::ClaimedHuge: return std::string(good);
    }
    return std::string(good);
}

// Writes the bytes; for ClaimedHuge the file then claims 2 GB (a sparse tail).
inline bool Write(const std::string& path, std::string_view bytes, Damage d) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    if (ok && d == Damage::ClaimedHuge) ok = ::ftruncate(fd, off_t(2) << 30) == 0;
    return ::close(fd) == 0 && ok;
}

// Runs `fn` on a thread with a 2 MB stack and waits for it.
inline bool OnSmallStack(std::function<void()> fn) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 2u << 20);
    pthread_t thread;
    auto entry = [](void* p) -> void* {
        (*static_cast<std::function<void()>*>(p))();
        return nullptr;
    };
    const bool started = pthread_create(&thread, &attr, entry, &fn) == 0;
    pthread_attr_destroy(&attr);
    if (started) pthread_join(thread, nullptr);
    return started;
}

}  // namespace bad_files

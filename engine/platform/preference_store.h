#pragma once
// The key-value preference store: text keys to text values that survive restarts.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

// Keys and values are plain text (the game encodes its own). Main thread only.
class PreferenceStore {
public:
    using WriteObserver = std::function<void(const std::string& key, const std::string& value)>;

    virtual ~PreferenceStore();

    virtual std::optional<std::string> get(std::string_view key) const = 0;
    // Takes effect at once; a persistent store has it on disk before returning.
    virtual void set(std::string_view key, std::string_view value) = 0;
    virtual bool has(std::string_view key) const;
    virtual void remove(std::string_view key) = 0;
    // Every key, sorted.
    virtual std::vector<std::string> keys() const = 0;
    // Takes out an entry whose value the game cannot use, keeping its bytes where a person can find
    // them (beside the file, as for a broken file). Returns where it went, for the log; empty when
    // there was no such key.
    virtual std::string set_aside(std::string_view key) = 0;

    // Called after every successful set (for the trace); an empty function clears it.
    void set_write_observer(WriteObserver observer);

protected:
    void notify_write(const std::string& key, const std::string& value) const;

private:
    WriteObserver observer_;
};

// A store held in memory only: tests and runs that must leave nothing behind.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    std::optional<std::string> get(std::string_view key) const override;
    void set(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;
    std::vector<std::string> keys() const override;
    std::string set_aside(std::string_view key) override;

    // The entries set aside so far, by key.
    const std::map<std::string, std::string, std::less<>>& set_aside_entries() const { return set_aside_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> set_aside_;
};

// The file is a JSON object of text values. A set or remove that changes a value rewrites it atomically,
// so a crash loses nothing; one that changes nothing writes nothing. A save merges the entries this
// store changed into what is on disk at that moment, so entries written by someone else stay. The
// generation a save replaces is kept as "<file>.last"; a damaged file is replaced by that copy's values,
// so damage costs at most the last change. The temporary files of saves cut short earlier are removed
// at start. A file that cannot be used (not a regular file, over `max_file_bytes`, not one flat JSON
// object) is moved aside as "<file>.corrupt" (or ".corrupt.1" and so on, never over an earlier copy)
// with one logged warning; its text entries are kept and any other entries skipped. A file the system
// will not let us read (permission denied, an I/O error) is an error: it is left as it is and never
// written over in this run. Entries set aside go together into one such copy per run, as a JSON
// object. A failed write is logged as an error and the value lives on in memory. Keys and values must
// be UTF-8; other text is refused with an error. Never throws.
class FilePreferenceStore final : public PreferenceStore {
public:
    // `log` must outlive the store.
    // A preference file holds a few short values; one this large is not one.
    static constexpr std::size_t max_file_bytes = std::size_t{16} << 20;

    FilePreferenceStore(std::filesystem::path file, Log& log);

    std::optional<std::string> get(std::string_view key) const override;
    void set(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;
    std::vector<std::string> keys() const override;
    std::string set_aside(std::string_view key) override;

    const std::filesystem::path& file() const { return file_; }
    // Where the generation before the last save is kept.
    std::filesystem::path last_good_file() const;

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    void remove_unfinished_saves();
    void load();
    // The text entries of a readable file; false with `problem` set when it is not one flat object.
    bool parse_values(const std::string& contents, Values& out, std::string& problem, int& skipped) const;
    // The values of the last good generation, when there is one that parses.
    bool read_last_good(Values& out) const;
    // A name beside the file for a kept copy that no earlier copy has; empty when there is none left.
    std::filesystem::path free_corrupt_name() const;
    // Moves an unusable file out of the way; `outcome` gets the new name or the reason it could not.
    bool move_bad_file_aside(std::string& outcome);
    // Writes every value; false after logging why not.
    bool save();

    std::filesystem::path file_;
    Log* log_;
    Values values_;
    // Entries changed since the last save that reached the disk: a value, or nothing for a removal.
    std::map<std::string, std::optional<std::string>, std::less<>> changes_;
    // The file could not be read for the system's reasons: it is never written in this run.
    bool unreadable_ = false;
    bool unreadable_reported_ = false;
    // An unusable file that could not be moved aside: never write over it.
    bool bad_file_in_place_ = false;
    // Entries set aside in this run, and the copy that holds them once one is written.
    std::map<std::string, std::string, std::less<>> set_aside_;
    std::filesystem::path set_aside_file_;
};

}  // namespace engine

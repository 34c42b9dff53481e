#pragma once
// Reads the game's save journal (VOLTREX_SAVE_JOURNAL, engine/SaveJournal.hpp) and follows it: which
// saves a run wrote, and so which contents the store may hold after the run ended or was killed.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunVoltrex.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/SaveJournal.hpp"

namespace e2e {

// The whole lines of a journal; a torn last line (a kill or a full disk cut it) is left out.
inline std::vector<nlohmann::json> JournalLines(const fs::path& path) {
    std::vector<nlohmann::json> out;
    const std::string text = ReadText(path);
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        nlohmann::json line = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
        out.push_back(line.is_discarded() ? nlohmann::json{{"event", "unparsable"}} : line);
    }
    return out;
}

// A store file's content as the journal writes it; "{}" for no file at all.
inline std::string StoreContent(const fs::path& db, std::string& error) {
    error.clear();
    std::error_code ec;
    if (!fs::exists(db, ec)) return "{}";
    return engine::SaveJournal::EntriesJson(engine::PrefsStore::ReadFile(db.string(), &error));
}

// What the store may hold: the last content that committed and, while a save is in flight (begun,
// its commit not yet seen), that save's content too.
class SaveHistory {
public:
    explicit SaveHistory(std::string committed = "{}") : committed_(std::move(committed)) {}

    const std::string& committed() const { return committed_; }
    bool Allows(const std::string& content) const {
        return content == committed_ || (!inFlight_.empty() && content == inFlight_);
    }
    // The store was seen to hold `content` (a start loaded it, or the test read it).
    void Seen(const std::string& content) {
        committed_ = content;
        inFlight_.clear();
    }

    struct Run {
        std::vector<std::string> faults;
        bool loaded = false;  // the start got as far as loading the store
        std::string last;     // the last whole event
        int saved = 0, failed = 0;
    };
    // Follows one run's journal. A start must load what the store may hold; every save begins after
    // the load and carries the consent key.
    Run Follow(const std::vector<nlohmann::json>& lines) {
        Run run;
        for (const nlohmann::json& line : lines) {
            const std::string event = line.value("event", "");
            run.last = event;
            if (event == "loaded") {
                const std::string content = line["entries"].dump();
                if (!Allows(content))
                    run.faults.push_back("the start loaded a save that was never written: " +
                                         content.substr(0, 300));
                if (line.value("movedAside", false)) run.faults.push_back("the start found the save damaged");
                Seen(content);
                run.loaded = true;
            } else if (event == "saving") {
                if (!run.loaded) run.faults.push_back("a save before the store was loaded");
                if (!line["entries"].contains("gdpr_accept_qx"))
                    run.faults.push_back("a save without the consent key");
                inFlight_ = line["entries"].dump();
            } else if (event == "saved") {
                Seen(inFlight_);
                ++run.saved;
            } else if (event == "save failed") {
                inFlight_.clear();
                ++run.failed;
            } else {
                run.faults.push_back("journal line " + line.dump().substr(0, 200));
            }
        }
        return run;
    }

private:
    std::string committed_;
    std::string inFlight_;
};

}  // namespace e2e

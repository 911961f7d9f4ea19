// Record sources and sinks: the format engine and the free-format reader and writer work on
// whole records (lines) through these two interfaces.
#pragma once

#include <string>
#include <string_view>

enum class IoStat { Ok, End, Error };

// Hands out records one at a time.
class RecordIn {
  public:
    virtual ~RecordIn() = default;
    // The next record; End at the end of the data, Error when it cannot be read.
    // The view stays valid until the next call.
    virtual IoStat next(std::string_view& line) = 0;
};

// Takes finished records.
class RecordOut {
  public:
    virtual ~RecordOut() = default;
    virtual void put(std::string_view line) = 0;
};

// A record source over a text held in memory, split at '\n' (used by internal reads and tests).
class TextRecords : public RecordIn {
  public:
    explicit TextRecords(std::string_view text, bool oneRecord = false)
        : text_(text), one_(oneRecord) {}
    IoStat next(std::string_view& line) override {
        if (one_) {
            if (done_) return IoStat::End;
            done_ = true;
            line = text_;
            return IoStat::Ok;
        }
        if (pos_ >= text_.size()) return IoStat::End;
        size_t e = text_.find('\n', pos_);
        if (e == std::string_view::npos) e = text_.size();
        line = text_.substr(pos_, e - pos_);
        pos_ = e + 1;
        return IoStat::Ok;
    }

  private:
    std::string_view text_;
    size_t pos_ = 0;
    bool one_;
    bool done_ = false;
};

// A record sink that collects lines into a string, each ended by '\n'.
class StringRecords : public RecordOut {
  public:
    void put(std::string_view line) override {
        out.append(line);
        out.push_back('\n');
    }
    std::string out;
};

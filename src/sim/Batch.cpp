/*
 * Expands a batch into an ordered list of games, plays them in forked worker processes and writes
 * a record per game plus a summary table. Each worker walks its own stride of the list and reports
 * through its own pipe. The parent polls the pipes, files each result under its game's index and
 * writes a line once all the lines before it are written. After the fork a worker shares only its
 * pipe with the parent, so one that crashes loses games of its own share alone. Lost games still
 * get a record with a fault, so every slot is filled before the summary and the return value are
 * worked out.
 */
#include "sim/Batch.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "sim/GameRecord.h"
#include "sim/LabGame.h"
#include "sim/Progress.h"

namespace velmor::sim {

namespace {

constexpr const char* kProgram = "velmor-sim: ";
// Faults named one by one; the rest are counted.
constexpr std::size_t kFaultsNamed = 20;

// The opponents the settings screen gives a difficulty.
int SettingsOpponents(int difficulty) {
    // Difficulty 0 gives 15 opponents and each step adds five, so difficulty 2 gives 25.
    return 5 * (difficulty + 1) + 10;
}

// Writes all of it, through interruptions; false when the pipe is gone.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A pipe may take only part of the text, so each round goes on from the bytes already
        // written.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A worker: plays every `stride`th game from `first` and tells the pipe of each one, as
// "S index" when it starts and "R index {json}" or "E index message" when it is over.
[[noreturn]] void Work(const std::vector<GameSetup>& setups, std::size_t first, std::size_t stride,
                       int fd) {
    // With three workers and eight games, the worker with first = 1 plays games 1, 4 and 7. The
    // shares never overlap and together cover the list. Run walks the same stride to find the
    // games a dead worker lost, so the two must agree.
    for (std::size_t i = first; i < setups.size(); i += stride) {
        const std::string index = std::to_string(i);
        std::string line = "S ";
        line += index;
        line += '\n';
        if (!WriteAll(fd, line)) {
            ::_exit(3);
        }
        try {
            line = "R ";
            line += index;
            line += ' ';
            line += PlayLabGame(setups[i]).Json().dump();
        } catch (const std::exception& e) {
            // Assigning, not appending, drops the "R index " already in the line when the game
            // threw.
            line = "E ";
            line += index;
            line += ' ';
            line += e.what();
        }
        // The line end is what the parent splits on. A JSON dump without indentation has none of
        // its own, since those inside strings are escaped.
        line += '\n';
        if (!WriteAll(fd, line)) {
            ::_exit(3);
        }
    }
    ::close(fd);
    ::_exit(0);
}

// The parent's side of one worker. An fd of -1 means the pipe has been closed, and pending holds
// bytes received whose line end has not come yet.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
    // The game it started and has not finished.
    std::optional<std::size_t> playing;
};

// One row of the summary: the games of one combination.
struct Row {
    int games = 0;
    int won = 0;
    int faults = 0;
    std::vector<double> endYears;
    std::vector<double> credits;
};

std::string Fixed(double x, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    return buffer;
}

std::string Padded(std::string text, std::size_t width) {
    // Text that already fills the column is kept whole, so a long name pushes the rest of its row
    // to the right.
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

// The middle of the figures, or the mean of the two in the middle.
double Median(std::vector<double> figures) {
    // The list is taken by value, so sorting leaves the caller's order alone. It must not be
    // empty: Summary makes a row only when it has a record to put in it. Figures 1, 2, 4 and 10
    // give (2 + 4) / 2 = 3.
    std::sort(figures.begin(), figures.end());
    const std::size_t n = figures.size();
    return n % 2 == 1 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2;
}

// The combinations' figures, one line each: games, share won, the median year the games
// ended in and the median credits.
void Summary(const std::vector<GameRecord>& records, std::ostream& out) {
    // In the order the combinations were first met.
    using Key = std::tuple<std::string, int, int, std::string>;
    // The rows keep the order of first meeting, while the map, which sorts by key, only finds a
    // combination's index in them.
    std::vector<std::pair<Key, Row>> rows;
    std::map<Key, std::size_t> where;
    for (const GameRecord& r : records) {
        const Key key{r.setup.strategy, r.setup.difficulty, r.setup.opponents,
                      r.setup.profile.name};
        // The size before the push is the index the new row will get. For a known key emplace
        // changes nothing and hands back the old index.
        const auto [place, fresh] = where.emplace(key, rows.size());
        if (fresh) {
            rows.emplace_back(key, Row{});
        }
        Row& row = rows[place->second].second;
        ++row.games;
        row.won += r.won ? 1 : 0;
        row.faults += r.fault ? 1 : 0;
        row.endYears.push_back(r.endYear);
        row.credits.push_back(r.credits);
    }
    out << "strategy   difficulty opponents profile     games    won  ends (median)  credits "
           "(median)  books\n";
    for (auto& [key, row] : rows) {
        const auto& [strategy, difficulty, opponents, profile] = key;
        std::string line = Padded(strategy, 11);
        line += Padded(std::to_string(difficulty), 11);
        line += Padded(std::to_string(opponents), 10);
        line += Padded(profile, 12);
        line += Padded(std::to_string(row.games), 7);
        // Starting from 100.0 keeps the division out of whole numbers: 3 won of 8 is 37.5%. A row
        // has at least one game, so the divisor is never zero.
        line += Padded(Fixed(100.0 * row.won / row.games, 1) + "%", 7);
        line += Padded(Fixed(Median(row.endYears), 1), 15);
        line += Padded(Fixed(Median(row.credits), 1), 18);
        line += row.faults == 0 ? "sound" : std::to_string(row.faults) + " broken";
        out << line << '\n';
    }
}

}  // namespace

std::vector<GameSetup> Batch::Setups() const {
    std::vector<GameSetup> setups;
    // The nesting fixes the order of the output lines: the seed changes fastest, then strategy,
    // profile, opponent count and difficulty. With three games each, the first strategy takes
    // indices 0 to 2 and the second 3 to 5.
    for (const int difficulty : difficulties) {
        const std::vector<int> counts =
            opponents.empty() ? std::vector<int>{SettingsOpponents(difficulty)} : opponents;
        for (const int count : counts) {
            for (const Profile& profile : profiles) {
                for (const std::string& strategy : strategies) {
                    for (int g = 0; g < games; ++g) {
                        GameSetup s;
                        // Each combination gets the same seeds, so strategies can be compared game
                        // by game. A first seed of 10 with three games gives 10, 11 and 12.
                        s.seed = firstSeed + static_cast<std::uint32_t>(g);
                        s.difficulty = difficulty;
                        s.opponents = count;
                        s.profile = profile;
                        s.strategy = strategy;
                        s.years = years;
                        setups.push_back(s);
                    }
                }
            }
        }
    }
    return setups;
}

int Batch::Run(std::ostream& out, std::ostream& err) const {
    const std::vector<GameSetup> setups = Setups();
    std::ofstream csv;
    std::ofstream jsonl;
    // The files are opened before any worker starts, so a path that cannot be written stops the
    // batch before a game is played.
    if (!csvFile.empty()) {
        csv.open(csvFile, std::ios::trunc);
        if (!csv) {
            throw std::runtime_error("cannot write " + csvFile);
        }
    }
    if (!jsonFile.empty()) {
        jsonl.open(jsonFile, std::ios::trunc);
        if (!jsonl) {
            throw std::runtime_error("cannot write " + jsonFile);
        }
    }
    // The CSV lines go to their own file if there is one, nowhere if only a JSON file was asked,
    // and otherwise to the output.
    std::ostream* csvOut = csv.is_open() ? &csv : (jsonl.is_open() ? nullptr : &out);
    if (csvOut != nullptr) {
        *csvOut << GameRecord::CsvHeader() << '\n';
    }
    // A fork copies text still waiting in a stream's buffer, so both streams are emptied first
    // lest it come out twice.
    out.flush();
    err.flush();

    // No more workers than games, so 8 jobs for 3 games start 3. An empty batch still starts one,
    // which finds nothing to play and exits.
    const std::size_t workerCount = std::max<std::size_t>(
        1, std::min<std::size_t>(static_cast<std::size_t>(jobs), setups.size()));
    std::vector<Worker> workers(workerCount);
    for (std::size_t w = 0; w < workerCount; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            throw std::runtime_error(std::string("cannot start a worker: ") + std::strerror(errno));
        }
        if (pid == 0) {
            ::close(fds[0]);
            // The child inherits the read ends of the earlier workers' pipes. Left open here, they
            // would keep those workers from noticing that the parent is gone.
            for (std::size_t before = 0; before < w; ++before) {
                ::close(workers[before].fd);
            }
            // Work leaves through _exit, so the child never comes back into this loop and never
            // flushes its copies of the file streams' buffers.
            Work(setups, w, workerCount, fds[1]);
        }
        ::close(fds[1]);
        // The parent has just closed its copy of the write end. While any copy stayed open,
        // reading would never reach the end of the pipe and the loop below would not finish.
        workers[w].pid = pid;
        workers[w].fd = fds[0];
    }

    // One slot per game, at its index in setups, filled in whatever order the games finish.
    std::vector<std::optional<GameRecord>> records(setups.size());
    std::vector<std::pair<std::size_t, std::string>> failures;
    std::size_t written = 0;
    std::size_t finished = 0;
    Progress bar(setups.size());
    const auto writeReady = [&] {
        // Writes the unbroken run of finished games. If games 0 and 2 are in, only 0 is written;
        // when 1 arrives, 1 and 2 go out together.
        while (written < records.size() && records[written]) {
            const GameRecord& r = *records[written];
            if (csvOut != nullptr) {
                *csvOut << r.Csv() << '\n';
            }
            if (jsonl.is_open()) {
                jsonl << r.Json().dump() << '\n';
            }
            ++written;
        }
    };
    const auto take = [&](Worker& worker, const std::string& line) {
        // In "R 12 {...}" the search from position 2 finds the space at 4, which leaves "12" as
        // the index. An "S 12" line has no second space, so the index runs to the end of the line
        // and the rest is empty.
        const std::size_t space = line.find(' ', 2);
        const std::size_t index = std::stoul(line.substr(2, space - 2));
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (line[0] == 'S') {
            worker.playing = index;
            return;
        }
        worker.playing.reset();
        ++finished;
        if (line[0] == 'R') {
            records[index] = GameRecord::FromJson(nlohmann::json::parse(rest));
        } else {
            failures.emplace_back(index, rest);
            // A game that could not be played still has its place in the lines.
            GameRecord r;
            r.setup = setups[index];
            r.fault = std::string("not played: ").append(rest);
            records[index] = r;
        }
        writeReady();
    };

    std::size_t open = workerCount;
    while (open > 0) {
        std::vector<pollfd> polled;
        std::vector<Worker*> whose;
        // The two lists grow in step, so an entry of polled belongs to the worker at the same
        // place in whose.
        for (Worker& w : workers) {
            if (w.fd >= 0) {
                polled.push_back({w.fd, POLLIN, 0});
                whose.push_back(&w);
            }
        }
        // The wait ends after 100 ms even if no worker speaks, so the progress bar is still
        // reached during long games.
        const int ready = ::poll(polled.data(), polled.size(), 100);
        if (ready < 0 && errno != EINTR) {
            throw std::runtime_error(std::string("cannot hear the workers: ") +
                                     std::strerror(errno));
        }
        // After a timeout or an interruption there are no events to look at, and the loop is
        // skipped.
        for (std::size_t p = 0; ready > 0 && p < polled.size(); ++p) {
            if ((polled[p].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            Worker& w = *whose[p];
            char buffer[65536];
            const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // Zero means the worker has closed its end and everything it sent has been read, so no
            // line is lost by closing here.
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.pending.append(buffer, static_cast<std::size_t>(n));
            // One read may bring several lines and part of another. From "S 4\nR 4 {" the first
            // line is taken and "R 4 {" waits for its rest.
            for (std::size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
                take(w, w.pending.substr(0, end));
                w.pending.erase(0, end + 1);
            }
        }
        if (progress) {
            bar.Show(finished, err);
        }
    }
    // Every pipe is closed by now, so the workers have ended or are about to, and waiting for them
    // in order holds up no results.
    for (std::size_t w = 0; w < workers.size(); ++w) {
        int status = 0;
        ::waitpid(workers[w].pid, &status, 0);
        const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (clean) {
            continue;
        }
        std::string how =
            WIFSIGNALED(status)
                ? std::string("worker stopped by signal ") + std::to_string(WTERMSIG(status))
                : std::string("worker failed with status ") + std::to_string(WEXITSTATUS(status));
        // The game it was playing, and those it had yet to play, are lost.
        for (std::size_t i = w; i < setups.size(); i += workerCount) {
            if (!records[i]) {
                failures.emplace_back(i, how);
                GameRecord r;
                r.setup = setups[i];
                r.fault = std::string("not played: ").append(how);
                records[i] = r;
                ++finished;
            }
        }
    }
    // Lost games may have held back finished ones behind them; with the gaps filled, the remaining
    // lines can go out.
    writeReady();
    if (progress) {
        bar.Done(finished, err);
    }

    std::vector<GameRecord> all;
    all.reserve(records.size());
    std::size_t broken = 0;
    // Each slot holds a record here: a worker that exited with 0 sent one for every game of its
    // share, and the gaps of the others were filled above.
    for (const auto& r : records) {
        all.push_back(*r);
        if (r->fault) {
            if (broken < kFaultsNamed) {
                err << kProgram << "game " << r->setup.seed << " (" << r->setup.strategy
                    << ", difficulty " << r->setup.difficulty << ", " << r->setup.opponents
                    << " opponents, profile " << r->setup.profile.name
                    << "): books broken: " << *r->fault
                    << "\n  play it again: " << r->setup.ReplayCommand() << '\n';
            }
            ++broken;
        }
    }
    // Counting went on past the named ones, so 23 broken games give 20 names and "3 games more".
    if (broken > kFaultsNamed) {
        err << kProgram << "and " << broken - kFaultsNamed << " games more with broken books\n";
    }
    // When the CSV lines take the output, the summary goes to the error stream so that it does not
    // mix with them.
    Summary(all, csvOut == &out ? err : out);
    if (csv.is_open()) {
        // Lines may still sit in the buffer, and a full disk may show only when they are flushed,
        // so the stream is tested after that.
        csv.flush();
        if (!csv) {
            throw std::runtime_error("cannot write " + csvFile);
        }
    }
    if (jsonl.is_open()) {
        jsonl.flush();
        if (!jsonl) {
            throw std::runtime_error("cannot write " + jsonFile);
        }
    }
    return broken == 0 && failures.empty() ? 0 : 1;
}

}  // namespace velmor::sim

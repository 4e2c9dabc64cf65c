/*
 * Tests the loop that reads requests line by line from one stream and writes replies to another,
 * checking both the bytes written and the reason it stopped. Framing cases go through plain string
 * streams. Flushing and failure cases use hand-made stream buffers instead: the input buffer
 * refers to the output buffer's flushed text and copies it at each new read, which exposes the
 * order of replies and reads. The output buffer must therefore be created before the input buffer
 * and outlive it.
 */
#include "stdio_loop.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace pallix::mcp {
namespace {

// The loop needs no host for the protocol's own methods; anything else refuses.
class RefusingHost final : public protocol::Host {
 public:
  // Off, yet the pings below are answered, so the switch does not govern that method.
  bool switch_on() const override { return false; }
  std::expected<protocol::EngineRun, std::string> run_engine(const std::vector<std::string>&) const override {
    return std::unexpected(std::string("no engine"));
  }
  void record(protocol::LogEntry) const override {}
  std::int64_t now() const override { return 0; }
  // An empty expected<void> means success, so this one call agrees where run_engine returns an
  // error.
  std::expected<void, std::string> reach(const std::vector<std::string>&) const override { return {}; }
  bool exists(std::string_view, protocol::PathKind) const override { return false; }
};

constexpr std::string_view kPing1 = R"({"id":1,"method":"ping"})";
// Replies are compared byte for byte, so the order of the keys and the absence of spaces matter.
constexpr std::string_view kPong1 = R"({"id":1,"jsonrpc":"2.0","result":{}})";
constexpr std::string_view kPing2 = R"({"id":2,"method":"ping"})";
constexpr std::string_view kPong2 = R"({"id":2,"jsonrpc":"2.0","result":{}})";

// Joins the pieces by appending, as string_view constants and literals cannot simply be added
// together.
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (auto p : parts) s += p;
  return s;
}

struct LoopRun {
  LoopEnd end;
  std::string output;
};

// Runs the loop to its end on input that is complete from the start, so it shows what was written
// but not when.
LoopRun run_loop(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  RefusingHost host;
  const LoopEnd end = run_stdio_loop(in, out, host);
  return {end, out.str()};
}

TEST(StdioLoop, FramesLinesAndAnswersEachRequestOnItsOwnLine) {
  struct Case {
    std::string name;
    std::string input;
    std::string output;
  };
  const std::string pongs = cat({kPong1, "\n", kPong2, "\n"});
  const Case cases[] = {
      {"empty input", "", ""},
      {"LF", cat({kPing1, "\n", kPing2, "\n"}), pongs},
      {"CRLF", cat({kPing1, "\r\n", kPing2, "\r\n"}), pongs},
      {"last line without LF", cat({kPing1, "\n", kPing2}), pongs},
      // Only a CR right before LF goes: the unterminated last line keeps its CR,
      // which moves the reader's end-of-input position by one.
      {"CR before LF dropped", "{\"id\":1\r\n",
       R"({"error":{"code":-32700,"message":"parse error: EOF while parsing an object at line 1 column 7"},"id":null,"jsonrpc":"2.0"})"
       "\n"},
      {"CR ending the last line kept", "{\"id\":1\r",
       R"({"error":{"code":-32700,"message":"parse error: EOF while parsing an object at line 1 column 8"},"id":null,"jsonrpc":"2.0"})"
       "\n"},
      {"blank lines skipped",
       cat({"\n", " \t\n", "\r\n", "\v\f \r\n", kPing1, "\n", "\xE3\x80\x80\xC2\xA0\n", kPing2, "\n", "  "}), pongs},
      {"notification gives no line", cat({R"({"method":"notifications/initialized"})", "\n", kPing2, "\n"}),
       cat({kPong2, "\n"})},
      {"line handed over untrimmed", cat({"\xE2\x80\x83", kPing1, "\n"}),
       R"({"error":{"code":-32700,"message":"parse error: expected value at line 1 column 1"},"id":null,"jsonrpc":"2.0"})"
       "\n"},
  };
  for (const auto& c : cases) {
    const LoopRun r = run_loop(c.input);
    // Holds for the parse error cases too: bad JSON gets an error reply and the loop goes on to
    // the end of the input, unlike invalid UTF-8 below.
    EXPECT_EQ(r.end, LoopEnd::end_of_input) << c.name;
    EXPECT_EQ(r.output, c.output) << c.name;
  }
}

TEST(StdioLoop, InvalidUtf8EndsTheLoopAfterEarlierReplies) {
  // The line with the bad byte gets no reply, not even an error, and the valid ping after it is
  // never answered.
  const LoopRun r = run_loop(cat({kPing1, "\n", "{\"id\":3,\"method\":\"p\xFFing\"}\n", kPing2, "\n"}));
  EXPECT_EQ(r.end, LoopEnd::invalid_utf8);
  EXPECT_EQ(r.output, cat({kPong1, "\n"}));
  // Also when the bad bytes are a blank-looking line, or an unterminated last line.
  EXPECT_EQ(run_loop(cat({" \xC0\xA0 \n", kPing1, "\n"})).output, "");
  // These three bytes follow the pattern of a UTF-8 sequence but encode a surrogate, which UTF-8
  // forbids, so checking the pattern alone would not catch them.
  EXPECT_EQ(run_loop(cat({kPing1, "\n", "\xED\xA0\x80"})).end, LoopEnd::invalid_utf8);
}

// Input that hands out one line per read and notes what the output had
// flushed by then, so the test sees whether each reply left before the next read.
class LineByLineInput : public std::streambuf {
 public:
  // Keeps a reference to flushed, not a copy, so later reads see what the output has delivered
  // since.
  LineByLineInput(std::vector<std::string> lines, const std::string& flushed)
      : lines_(std::move(lines)), flushed_(flushed) {}
  // Gains one entry for each line handed out; reaching the end of the input adds none.
  std::vector<std::string> flushed_at_read;

 protected:
  // The stream calls this when its current line is used up. The snapshot is taken before the next
  // line is handed over, so a reply still waiting in the output would be missing from it.
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (next_ == lines_.size()) return traits_type::eof();
    flushed_at_read.push_back(flushed_);
    // The stream reads directly from this string through the pointers set below, so it must be a
    // member that stays unchanged until the line is used up.
    current_ = lines_[next_++];
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::string current_;
  const std::string& flushed_;
};

// Output that only counts bytes as delivered when flushed; `fail_after`
// flushes succeed, then every write fails as a closed pipe would.
class FlushTrackingOutput : public std::streambuf {
 public:
  // The default of -1 never fails. With 1, the first flush succeeds and raises flushes_ to 1,
  // after which every write and flush fails.
  explicit FlushTrackingOutput(int fail_after = -1) : fail_after_(fail_after) {}
  std::string flushed;

 protected:
  // No put area is set up, so single characters arrive here one at a time. An end-of-file argument
  // carries no character, and not_eof turns it into a value that still reports success.
  int_type overflow(int_type c) override {
    if (broken()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    // Taking fewer characters than offered is how a buffer reports failure; the ostream then sets
    // its badbit.
    if (broken()) return 0;
    pending_.append(s, static_cast<std::size_t>(n));
    return n;
  }
  // Moves the waiting bytes to flushed and counts the flush. Returning -1 makes the stream's flush
  // fail, and the waiting bytes are not delivered.
  int sync() override {
    if (broken()) return -1;
    flushed += pending_;
    pending_.clear();
    ++flushes_;
    return 0;
  }

 private:
  bool broken() const { return fail_after_ >= 0 && flushes_ >= fail_after_; }
  int fail_after_;
  int flushes_ = 0;
  std::string pending_;
};

TEST(StdioLoop, EveryReplyIsFlushedBeforeTheNextRead) {
  FlushTrackingOutput out_buf;
  LineByLineInput in_buf({cat({kPing1, "\n"}), cat({kPing2, "\n"})}, out_buf.flushed);
  std::istream in(&in_buf);
  std::ostream out(&out_buf);
  RefusingHost host;
  EXPECT_EQ(run_stdio_loop(in, out, host), LoopEnd::end_of_input);
  // Two reads, two snapshots: nothing before the first line, and the whole first reply, newline
  // included, before the second.
  EXPECT_EQ(in_buf.flushed_at_read, (std::vector<std::string>{"", cat({kPong1, "\n"})}));
  EXPECT_EQ(out_buf.flushed, cat({kPong1, "\n", kPong2, "\n"}));
}

TEST(StdioLoop, FailedWriteEndsTheLoopAndReadsNoFurther) {
  FlushTrackingOutput out_buf(1);
  LineByLineInput in_buf({cat({kPing1, "\n"}), cat({kPing2, "\n"}), cat({kPing1, "\n"})}, out_buf.flushed);
  std::istream in(&in_buf);
  std::ostream out(&out_buf);
  RefusingHost host;
  EXPECT_EQ(run_stdio_loop(in, out, host), LoopEnd::write_failed);
  EXPECT_EQ(out_buf.flushed, cat({kPong1, "\n"}));
  // The second line was read and its reply failed; the third ping was never fetched.
  EXPECT_EQ(in_buf.flushed_at_read.size(), 2u);
}

// Input whose first read fails outright.
class FailingInput : public std::streambuf {
 protected:
  // Standard istream reads catch an exception from the buffer and set badbit instead, so the loop
  // has to tell that state from an ordinary end of input.
  int_type underflow() override { throw std::ios_base::failure("read failed"); }
};

TEST(StdioLoop, ReadFailureEndsTheLoop) {
  FailingInput in_buf;
  std::istream in(&in_buf);
  std::ostringstream out;
  RefusingHost host;
  EXPECT_EQ(run_stdio_loop(in, out, host), LoopEnd::read_failed);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace pallix::mcp

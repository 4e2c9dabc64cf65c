// Positions and fault texts, literals, skipping, and the punctuation between
// the items of arrays and objects.
#include "cursor.h"

namespace pallix::json::detail {

std::string_view fault_text(Fault fault) {
  switch (fault) {
    case Fault::eof_list:
      return "EOF while parsing a list";
    case Fault::eof_object:
      return "EOF while parsing an object";
    case Fault::eof_string:
      return "EOF while parsing a string";
    case Fault::eof_value:
      return "EOF while parsing a value";
    case Fault::expected_colon:
      return "expected `:`";
    case Fault::expected_list_comma_or_end:
      return "expected `,` or `]`";
    case Fault::expected_object_comma_or_end:
      return "expected `,` or `}`";
    case Fault::expected_ident:
      return "expected ident";
    case Fault::expected_value:
      return "expected value";
    case Fault::invalid_escape:
      return "invalid escape";
    case Fault::invalid_number:
      return "invalid number";
    case Fault::number_out_of_range:
      return "number out of range";
    case Fault::invalid_code_point:
      return "invalid unicode code point";
    case Fault::control_character:
      return "control character (\\u0000-\\u001F) found while parsing a string";
    case Fault::key_must_be_string:
      return "key must be a string";
    case Fault::lone_leading_surrogate:
      return "lone leading surrogate in hex escape";
    case Fault::trailing_comma:
      return "trailing comma";
    case Fault::trailing_characters:
      return "trailing characters";
    case Fault::unexpected_end_of_hex_escape:
      return "unexpected end of hex escape";
    case Fault::recursion_limit:
      return "recursion limit exceeded";
  }
  // Each enumerator has its own case above, so only a value outside the enumeration gets here.
  return "invalid input";
}

// Keeps its own copy of the text, so a caller may pass a view of a temporary, as fail_message
// does. The constant false lets a fault be recorded and returned in one statement.
bool Cursor::record(std::string_view message, std::size_t at) {
  if (!failed_) {
    failed_ = true;
    message_ = message;
    error_offset_ = at;
  }
  return false;
}

// Line and column are worked out only here, by rescanning the text up to the fault, so the scanner
// never has to count lines.
ParseError Cursor::error() const {
  ParseError e;
  e.message = message_;
  e.line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < error_offset_; ++i) {
    if (begin_[i] == '\n') {
      ++e.line;
      line_start = i + 1;
    }
  }
  // The offset already counts the faulty byte, so columns start at 1: in "[1 2]" the fault at '2'
  // has offset 4 and column 4. Column 0 means that the last byte counted was a line break.
  e.column = error_offset_ - line_start;
  return e;
}

bool Cursor::ident(std::string_view rest) {
  for (char expected : rest) {
    // The mismatching byte is consumed before the fault is recorded, which places the fault on
    // that byte; text that merely stops, like "nul", is an end-of-input fault instead.
    if (p_ == end_) return fail(Fault::eof_value);
    if (*p_++ != expected) return fail(Fault::expected_ident);
  }
  return true;
}

// Works without recursion, so nesting costs heap and not call stack. Each outer pass reads a
// scalar or an opening bracket, then the inner loop takes closers until a comma or a first item
// calls for another value. In [1,{"a":2}] the '{' pushes '[', and after 2 the '}' pops it and the
// ']' finds the stack empty, which ends the value.
bool Cursor::skip_value() {
  // Open brackets below the innermost one; no depth limit applies here.
  std::string stack;
  char enclosing = 0;
  for (;;) {
    int c = skip_whitespace();
    char frame = 0;
    switch (c) {
      case -1:
        return fail_ahead(Fault::eof_value);
      case 'n':
        ++p_;
        if (!ident("ull")) return false;
        break;
      case 't':
        ++p_;
        if (!ident("rue")) return false;
        break;
      case 'f':
        ++p_;
        if (!ident("alse")) return false;
        break;
      case '-':
      case '0':
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
      case '7':
      case '8':
      case '9':
        if (!skip_number()) return false;
        break;
      case '"':
        ++p_;
        if (!skip_string()) return false;
        break;
      case '[':
      case '{':
        if (enclosing) stack.push_back(enclosing);
        enclosing = 0;
        ++p_;
        frame = static_cast<char>(c);
        break;
      default:
        return fail_ahead(Fault::expected_value);
    }

    bool accept_comma;
    if (frame) {
      // Right after an opening bracket a closer is fine but a comma is not: "[,"  goes back to the
      // value switch and fails there as expected_value.
      accept_comma = false;
    } else if (enclosing) {
      accept_comma = true;
      frame = enclosing;
      enclosing = 0;
    } else if (!stack.empty()) {
      accept_comma = true;
      frame = stack.back();
      stack.pop_back();
    } else {
      // A scalar with nothing open around it is the whole value.
      return true;
    }

    for (;;) {
      int d = skip_whitespace();
      if (d == ',' && accept_comma) {
        ++p_;
        break;
      }
      bool closes = (d == ']' && frame == '[') || (d == '}' && frame == '{');
      if (!closes) {
        if (d < 0) return fail_ahead(frame == '[' ? Fault::eof_list : Fault::eof_object);
        if (accept_comma)
          return fail_ahead(frame == '[' ? Fault::expected_list_comma_or_end : Fault::expected_object_comma_or_end);
        // The first item's opening byte is left unread for the key check or the next outer pass.
        break;
      }
      ++p_;
      if (stack.empty()) return true;
      frame = stack.back();
      stack.pop_back();
      // The container just closed was itself an item of the outer one, so a comma may follow it.
      accept_comma = true;
    }

    // Object members need their key and colon passed here, because the outer loop reads only
    // values.
    if (frame == '{') {
      int d = skip_whitespace();
      if (d != '"') return fail_ahead(d < 0 ? Fault::eof_object : Fault::key_must_be_string);
      ++p_;
      if (!skip_string()) return false;
      d = skip_whitespace();
      if (d != ':') return fail_ahead(d < 0 ? Fault::eof_object : Fault::expected_colon);
      ++p_;
    }
    enclosing = frame;
  }
}

// What arrays and objects share before each element or member: the
// separating comma, the closing bracket, or a fault. Returns the byte that
// starts the next item (-1 when there is none).
int Cursor::next_item(bool& first, char close, Fault eof, Fault expected_comma) {
  // The closing bracket stays unread. Since -1 stands for both a normal end and a fault, callers
  // must look at failed_ to tell them apart.
  int ch = skip_whitespace();
  if (ch == close) return -1;
  if (ch == ',' && !first) {
    ++p_;
    ch = skip_whitespace();
  } else if (ch < 0) {
    fail_ahead(eof);
    return -1;
  } else if (first) {
    first = false;
  } else {
    fail_ahead(expected_comma);
    return -1;
  }
  // The closer was ruled out on entry, so meeting it now means a comma came just before, as in
  // "[1,]".
  if (ch == close) {
    fail_ahead(Fault::trailing_comma);
    return -1;
  }
  if (ch < 0) {
    fail_ahead(Fault::eof_value);
    return -1;
  }
  return ch;
}

bool Cursor::next_element_general(bool& first, bool& more) {
  more = next_item(first, ']', Fault::eof_list, Fault::expected_list_comma_or_end) >= 0;
  return !failed_;
}

bool Cursor::next_key_general(bool& first, bool& more) {
  int ch = next_item(first, '}', Fault::eof_object, Fault::expected_object_comma_or_end);
  more = false;
  if (ch < 0) return !failed_;
  if (ch != '"') return fail_ahead(Fault::key_must_be_string);
  // Consumes the opening quote, because string() expects to start after it.
  ++p_;
  more = true;
  return true;
}

bool Cursor::end_array() {
  int c = skip_whitespace();
  if (c == ']') {
    ++p_;
    return true;
  }
  if (c == ',') {
    ++p_;
    // Steps over the comma to choose the fault, which is then placed at the byte after the comma
    // and its white space.
    return fail_ahead(skip_whitespace() == ']' ? Fault::trailing_comma : Fault::trailing_characters);
  }
  return fail_ahead(c < 0 ? Fault::eof_list : Fault::trailing_characters);
}

bool Cursor::end_object() {
  int c = skip_whitespace();
  if (c == '}') {
    ++p_;
    return true;
  }
  // Unlike end_array, this does not look past the comma; the fault is placed on the comma itself.
  if (c == ',') return fail_ahead(Fault::trailing_comma);
  return fail_ahead(c < 0 ? Fault::eof_object : Fault::trailing_characters);
}

bool Cursor::colon() {
  int c = skip_whitespace();
  if (c == ':') {
    ++p_;
    return true;
  }
  // Input ending between key and value counts as an unfinished object.
  return fail_ahead(c < 0 ? Fault::eof_object : Fault::expected_colon);
}

}  // namespace pallix::json::detail

#include "word_recall.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace VisionTest {
namespace {

std::string stripped(const std::string& text) {
    auto punct = [](char c) { return std::ispunct(static_cast<unsigned char>(c)) != 0; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && punct(text[begin])) ++begin;
    while (end > begin && punct(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool centreInside(const PageWord& word, const PageWord& area, double margin) {
    const double cx = (word.x0 + word.x1) / 2;
    const double cy = (word.top + word.bottom) / 2;
    return cx >= area.x0 - margin && cx <= area.x1 + margin && cy >= area.top - margin &&
           cy <= area.bottom + margin;
}

bool fits(const PageWord& word, const PageWord& layer, double tolerance) {
    return std::abs(word.x0 - layer.x0) <= tolerance && std::abs(word.x1 - layer.x1) <= tolerance &&
           word.top >= layer.top - tolerance && word.bottom <= layer.bottom + tolerance;
}

}  // namespace

std::vector<PageWord> loadWords(const std::string& tsvPath) {
    std::vector<PageWord> words;
    std::ifstream in(tsvPath);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        PageWord word;
        std::getline(fields, word.text, '\t');
        fields >> word.x0 >> word.x1 >> word.top >> word.bottom;
        if (fields) words.push_back(std::move(word));
    }
    return words;
}

std::vector<PageWord> answerWords(const JsonValue& answer) {
    std::vector<PageWord> words;
    for (const JsonValue& word : answer["words"].array()) {
        words.push_back({word["t"].string(), word["x0"].number(), word["x1"].number(),
                         word["top"].number(), word["bottom"].number()});
    }
    return words;
}

Score scoreWords(const std::vector<PageWord>& expected, const std::vector<PageWord>& recognised,
                 double tolerance) {
    Score score;
    std::vector<bool> used(recognised.size(), false);
    for (const PageWord& layer : expected) {
        const std::string text = stripped(layer.text);
        if (text.empty()) continue;
        ++score.expected;
        for (std::size_t i = 0; i < recognised.size(); ++i) {
            if (used[i] || stripped(recognised[i].text) != text) continue;
            if (!centreInside(recognised[i], layer, 2 * tolerance)) continue;
            used[i] = true;
            ++score.found;
            if (fits(recognised[i], layer, tolerance)) ++score.fitting;
            break;
        }
    }
    return score;
}

}  // namespace VisionTest

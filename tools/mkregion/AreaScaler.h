#pragma once
// Shrinks a picture by area averaging: every output pixel is the mean of
// the input it covers, fractions of pixels at its edges included. Rows go
// in one at a time as they are decoded, so the whole input is never held.
#include <cstdint>
#include <vector>

class AreaScaler {
public:
    // Red, green, blue rows of fromWidth pixels in; toWidth x toHeight out,
    // no larger than the input.
    AreaScaler(int fromWidth, int fromHeight, int toWidth, int toHeight);

    // The next input row, top first.
    void AddRow(const std::uint8_t* rgb);
    // The output, rows of toWidth * 3 bytes; complete after the last row.
    std::vector<std::uint8_t> Result() const;

private:
    struct Span {
        int first;                  // first input index covered
        std::vector<float> weights; // share of each input index, summing to 1
    };
    static std::vector<Span> Spans(int from, int to);

    int fromWidth_, fromHeight_, toWidth_, toHeight_;
    int nextRow_ = 0;
    std::vector<Span> columns_;
    std::vector<float> rowSums_; // the current input row, shrunk across
    std::vector<float> sums_;    // toWidth * toHeight * 3
    double rowScale_;            // input rows per output row
};

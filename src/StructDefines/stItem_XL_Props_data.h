#pragma once
#include <string>
#include <vector>

namespace client {

// The refine value texts of one property type, read in order through a cursor
// (the tooltip takes the next text for each refine entry it prints).
class stItem_XL_Props_data {
public:
    explicit stItem_XL_Props_data(int type = 0) : dtype(type) {}

    int dtype = 0;
    size_t pos = 0;

    void addp(std::string text) { texts_.push_back(std::move(text)); }
    size_t plength() const { return texts_.size(); }
    // The text at the cursor ("" past the end); the cursor moves on either way.
    std::string getp()
    {
        std::string out = pos < texts_.size() ? texts_[pos] : std::string();
        ++pos;
        return out;
    }
    void dispose() { texts_.clear(); }

private:
    std::vector<std::string> texts_;
};

} // namespace client

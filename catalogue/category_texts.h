// A text for each product of each category, table[category][product index], as the product
// tables keep them. A category's kMaxProducts texts are made the first time the category is
// reached through the table: a program that has not searched holds none of them, and a search
// of a few categories makes only theirs. Once made, a category's texts stay where they are.
//
// Like the tables it stands for, it is used from one thread at a time.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "catalogue/categories.h"

class CCategoryTexts {
 public:
  // The texts of `category` (0 <= category < kCategoryCount), made when not yet there.
  std::string* operator[](int category) {
    std::unique_ptr<std::string[]>& texts = m_texts[static_cast<size_t>(category)];
    if (!texts) texts = std::make_unique<std::string[]>(kMaxProducts);
    return texts.get();
  }

  // Every text empty again. Texts already made stay where they are, as something may still
  // point at them (a list showing them, say).
  void Clear() {
    for (std::unique_ptr<std::string[]>& texts : m_texts)
      if (texts)
        for (int j = 0; j < kMaxProducts; ++j) texts[j] = std::string();
  }

 private:
  std::array<std::unique_ptr<std::string[]>, kCategoryCount> m_texts;
};

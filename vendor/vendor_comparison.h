// The vendor comparison of the output button, of a pick with the automatic output on and of
// the end of a search run.
#pragma once

#include "platform/result/result.h"

class CQuoteStore;

// Fetches the vendor list of every picked product and lists the vendors that sell all of them
// in list view 1001, cheapest first, and in the report's vendor list; then keeps and shows the
// cheapest purchase across shops ("나눠 사기", vendor/split_view.h) with the delivery terms.
// Nothing happens when nothing is picked. Callable on any thread: the fetches run on the caller's
// thread, every control and shared table is reached through the store's user-interface thread.
// Returns early, touching nothing more, once that thread is shutting down (Aborted). A product page
// that could not be fetched, or came but not whole (cut at the page limit, stopped before its end,
// a NUL inside: net/list_page_end.h), fails the comparison with why: no vendor is listed, there is
// no plan, the report's vendor list is emptied, and a message box says "제품 페이지를 받지
// 못했습니다." or "제품 페이지가 끝까지 오지 않았습니다.", with the reason as its detail. An empty
// product page is a product that no vendor sells.
CResult<void> RunVendorComparison(CQuoteStore& store);

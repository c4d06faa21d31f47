#pragma once
// The page's address query as the game's command line: "seed=5&autoplay" is
// "--seed=5 --autoplay". Each part is decoded and checked on its own; a part
// that is malformed, unknown to the page or refused by the flag parser is left
// out with a sentence saying why, and the game starts with the rest.
#include <string>
#include <vector>

struct PageQuery {
    std::vector<std::string> args;       // argv, "brisklander" first
    std::vector<std::string> problems;   // one sentence per part left out
};

// `query` is the address's search part without its '?', still percent-encoded.
PageQuery readPageQuery(const std::string& query);

#pragma once
// The "-lh5-" compression of LHA archives: LZ77 over an 8 KiB window with static Huffman codes
// per block, as every LHA program reads it.

#include <string>
#include <string_view>

namespace tivaro {

std::string lh5_compress(std::string_view data);

}  // namespace tivaro

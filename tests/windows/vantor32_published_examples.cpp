// The published projection examples, run on the Windows build of vantor32
// under Wine. Prints each example's faults and a closing count.
#include "published_examples.h"

#include <cstdio>

int main()
{
    int passed = 0;
    int failed = 0;
    for (const vantor_test::PublishedExample& example : vantor_test::published_examples()) {
        const std::vector<std::string> faults = vantor_test::published_example_faults(example);
        for (const std::string& fault : faults) {
            std::printf("FAIL %s: %s\n", example.source, fault.c_str());
        }
        ++(faults.empty() ? passed : failed);
    }
    std::printf("published examples: %d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}

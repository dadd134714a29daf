// The associate reader: the input appended as hidden template rows after a
// small drawing.
#include "fuzz_common.h"

#include "files/library_files.h"

// Serves each input from memory to readAssociateFile and traps when the result or an added row
// breaks a rule.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pel;
    AppState& s = fuzz::state();
    const std::string& path = fuzz::inputFile(data, size);
    // The state outlives each input, so the table is emptied first; rows start at 1.
    s.objects.nextObjectIndex = 1;
    const FileResult r = readAssociateFile(s, path, "fuzz");
    // A refused file must leave no rows behind.
    fuzz::require(r.ok() || s.objects.nextObjectIndex == 1);
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        fuzz::require(s.objects[i].status == Status::Out);
        fuzz::require(s.objects[i].associateName == "fuzz");
        fuzz::require(s.objects[i].kind >= Kind::AssociateTemplateFirst &&
                      s.objects[i].kind <= Kind::AssociateTemplateLast);
    }
    fuzz::requireSaneTable(s, 1);
    return 0;
}

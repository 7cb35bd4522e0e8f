#pragma once
// The case-reward asset as far as the remote configuration overwrites it.
#include <string>

#include "engine/core/Json.h"

struct CaseRewardData {
    std::string caseName;
    int caseId = 0;
    int freeCaseCount = 0;
};
CARLOT_JSON(CaseRewardData, caseName, caseId, freeCaseCount)

class CaseRewardCore_SO {
public:
    CaseRewardData bronzeCase;
    // Logs the asset's JSON text and returns it.
    std::string WriteBackUp() const;
};
CARLOT_JSON(CaseRewardCore_SO, bronzeCase)

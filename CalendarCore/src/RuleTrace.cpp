#include "CalendarCore/RuleTrace.h"

namespace CalendarCore::RuleTrace {

const std::set<Rule>& neverObserved()
{
    static const std::set<Rule> rules{Rule::virtueStillTaboo, Rule::burialBlocksExhumation, Rule::favourBlocksEdict,
                                      Rule::yueyanSealHole, Rule::mingfeiGroundbreaking};
    return rules;
}

} // namespace CalendarCore::RuleTrace

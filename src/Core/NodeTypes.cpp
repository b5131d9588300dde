/*
 * Prints the number types in record form through RecordShow, each overload handing over the
 * caller's precedence and the output string, then naming its fields and ending with done. The type
 * and field names are plain strings, so renaming a member in the header does not change the
 * printed text.
 */
#include "Core/NodeTypes.h"

#include "Core/Show.h"

namespace Core {

void showsPrec(int prec, NodeId v, std::string& out) {
  RecordShow(prec, "NodeId", out).field("unNodeId", v.unNodeId).done();
}
void showsPrec(int prec, Row v, std::string& out) {
  RecordShow(prec, "Row", out).field("unRow", v.unRow).done();
}
void showsPrec(int prec, Col v, std::string& out) {
  RecordShow(prec, "Col", out).field("unCol", v.unCol).done();
}
void showsPrec(int prec, TicketCost v, std::string& out) {
  RecordShow(prec, "TicketCost", out).field("unTicketCost", v.unTicketCost).done();
}
void showsPrec(int prec, RewardQty v, std::string& out) {
  RecordShow(prec, "RewardQty", out).field("unRewardQty", v.unRewardQty).done();
}
void showsPrec(int prec, Budget v, std::string& out) {
  RecordShow(prec, "Budget", out).field("unBudget", v.unBudget).done();
}
void showsPrec(int prec, NodeMask v, std::string& out) {
  RecordShow(prec, "NodeMask", out).field("unNodeMask", v.unNodeMask).done();
}
// Both fields are records themselves, with overloads of their own above.
void showsPrec(int prec, const NodePosition& v, std::string& out) {
  RecordShow(prec, "NodePosition", out).field("npRow", v.npRow).field("npCol", v.npCol).done();
}

}  // namespace Core

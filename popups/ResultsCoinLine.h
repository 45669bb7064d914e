#pragma once

namespace eng {
class Node;
}

// The coin line of the classic and versus results: coin, cross and the comma-grouped amount,
// centred as one line around x = 400, with the looping coin animation over the coin. Every node
// is added to parent at z 10 and owned by it.
void drawCoinLine(eng::Node* parent, int coins);

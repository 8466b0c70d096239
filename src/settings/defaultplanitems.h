#pragma once
// The default plan items: the hash entries (titles starting with "#")
// ticked in the options, which every new plan receives first. The options
// tick row i of the hash entries in title order with the setting
// Defaults\"Include in Service Plan<i>".
#include <QVector>

namespace jet {
class Database;
}

// gDefaultPlanRefs as the options fill it: element 0 holds 0, elements 1
// to n the Refs of the ticked hash entries in title order.
QVector<int> ReadDefaultPlanRefs(jet::Database &db);

#include "order.qpb.h"

int main()
{
    shop::Order order;
    order.setQuantity(2);
    return order.quantity() == 2 ? 0 : 1;
}

0 arrow0 0.034
<Click the tower button down here to build your first snowball tower.>
